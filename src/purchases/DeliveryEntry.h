#pragma once

#include "PurchasesControls.h"

#include "domain/purchases/DeliveryDraft.h"

class AppContext;

// Entering a goods document: a code and Enter add one piece of the product
// (what happened shown beside the box, never a box in the way of the next
// scan), codes no product has are listed for creating afterwards, a keyword
// finds products to add by hand, and a chosen line is changed in the boxes
// below the list (by the pack: the count is of packs, the cost a pack's).
class DeliveryEntry {
public:
    DeliveryEntry(AppContext& ctx, const PurchasesControls& ui) : ctx_(ctx), ui_(ui) {}

    void OnCodeEntered();
    void OnKeywordEntered();
    void AddFound(int row);
    void ShowLine(int row);
    void SetLine();
    void RemoveLine();
    void CreateProduct();
    void Save();
    void Clear();
    // Lines for the products, each with the pieces wanted (at its last cost), added to the document.
    void AddProducts(const std::vector<std::pair<Product, double>>& wanted);

    const DeliveryDraft& draft() const { return draft_; }

private:
    void showLines(int current = -1);
    void showUnknown();
    void note(const QString& text, bool refusal);
    bool readLine(DeliveryDraft::Line& line);

    AppContext& ctx_;
    const PurchasesControls& ui_;
    DeliveryDraft draft_;
};
