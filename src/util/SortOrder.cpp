#include "SortOrder.h"

#include "ChineseText.h"
#include "Gbk.h"
#include "TextForms.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <random>

namespace SortOrder {

namespace {

// A row's key prepared once for its mode.
struct Key {
    double number = 0; // numeric and date modes
    int rank = 0;      // text mode: place of the bytes among all distinct keys
};

bool isSortSpace(QChar c) {
    return c == QLatin1Char(' ') || c.unicode() == 0x3000;
}

bool hasSpaceAtAnEnd(const QString& text) {
    return !text.isEmpty() && (isSortSpace(text.front()) || isSortSpace(text.back()));
}

QString trimSpaces(const QString& text) {
    qsizetype start = 0, end = text.size();
    while (start < end && isSortSpace(text[start]))
        ++start;
    while (end > start && isSortSpace(text[end - 1]))
        --end;
    return start == 0 && end == text.size() ? text : text.mid(start, end - start);
}

std::vector<Key> prepareKeys(int count, const KeyAt& textAt, int mode, bool caseSensitive,
                             const std::function<void()>& tick) {
    std::vector<Key> keys(size_t(std::max(count, 0)));
    if (mode == Numeric || mode == Date) {
        auto read = [mode](const QString& key) {
            return mode == Numeric ? TextForms::toNumber(key) : TextForms::toDateTime(key);
        };
        for (int i = 0; i < count; ++i) {
            if (tick && i % 4096 == 0)
                tick();
            const QString& text = textAt(i);
            // Read in place when there is nothing to trim: a copy of a text
            // shared by many rows counts its uses up and down for nothing.
            keys[i].number = hasSpaceAtAnEnd(text) ? read(trimSpaces(text)) : read(text);
        }
        return keys;
    }
    // Columns repeat their texts (customers, methods, names): each distinct
    // text is encoded and ranked once.
    QHash<QString, int> distinct;
    std::vector<int> textOf(keys.size());
    std::vector<QByteArray> bytes;
    for (int i = 0; i < count; ++i) {
        if (tick && i % 4096 == 0)
            tick();
        const QString& text = textAt(i);
        auto at = distinct.constFind(text);
        if (at == distinct.constEnd()) {
            at = distinct.insert(text, int(bytes.size()));
            const QString key = trimSpaces(text);
            bytes.push_back(Gbk::fromUnicode(caseSensitive ? key : key.toLower()));
        }
        textOf[i] = *at;
    }
    // Byte order is a total order, so each text can be replaced by its rank:
    // the insertion then compares integers instead of strings.
    std::vector<int> byBytes(bytes.size());
    std::iota(byBytes.begin(), byBytes.end(), 0);
    quint32 comparisons = 0; // a long sort still lets the window repaint now and then
    std::sort(byBytes.begin(), byBytes.end(), [&](int a, int b) {
        if (tick && ++comparisons % 16384 == 0)
            tick();
        return ChineseText::compareGbkBytes(bytes[a], bytes[b]) < 0;
    });
    std::vector<int> rankOf(bytes.size());
    int rank = 0;
    for (size_t i = 0; i < byBytes.size(); ++i) {
        if (i > 0 && ChineseText::compareGbkBytes(bytes[byBytes[i - 1]], bytes[byBytes[i]]) != 0)
            ++rank;
        rankOf[byBytes[i]] = rank;
    }
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i].rank = rankOf[textOf[i]];
    return keys;
}

// Negative, zero or positive in the mode's sense; numbers and dates are equal
// within the tolerance.
int compare(const Key& a, const Key& b, int mode) {
    if (mode == Numeric || mode == Date) {
        double d = a.number - b.number;
        if (std::fabs(d) <= TextForms::kTolerance)
            return 0;
        return d < 0 ? -1 : 1;
    }
    return (a.rank > b.rank) - (a.rank < b.rank);
}

// The insertion position (1-based) of key among k sorted keys; keyAt(i) gives the i-th (1-based).
template <typename KeyAt> int insertionPosition(const Key& key, int k, int mode, KeyAt keyAt) {
    if (k == 0)
        return 1;
    if (compare(key, keyAt(k), mode) >= 0)
        return k + 1;
    if (compare(key, keyAt(1), mode) <= 0)
        return 1;
    int lo = 1, hi = k;
    while (lo < hi - 1) {
        int mid = (lo + hi) / 2;
        int c = compare(key, keyAt(mid), mode);
        if (c == 0) {
            lo = mid;
            break;
        }
        if (c < 0)
            hi = mid;
        else
            lo = mid;
    }
    return lo + 1;
}

// A sequence with position access and insertion in logarithmic time (an
// implicit treap), holding row indexes.
class Sequence {
public:
    explicit Sequence(size_t capacity) {
        nodes_.reserve(capacity + 1);
        nodes_.push_back({}); // node 0 is "none"
    }

    int size() const { return nodes_[root_].size; }

    // The row at 1-based position.
    int at(int position) const {
        int node = root_;
        while (node) {
            int leftSize = nodes_[nodes_[node].left].size;
            if (position <= leftSize) {
                node = nodes_[node].left;
            } else if (position == leftSize + 1) {
                return nodes_[node].row;
            } else {
                position -= leftSize + 1;
                node = nodes_[node].right;
            }
        }
        return -1;
    }

    // Inserts row so that it becomes the element at 1-based position.
    void insert(int position, int row) {
        nodes_.push_back({0, 0, 1, static_cast<unsigned>(random_()), row});
        int node = static_cast<int>(nodes_.size()) - 1;
        auto [left, right] = split(root_, position - 1);
        root_ = merge(merge(left, node), right);
    }

    void collect(std::vector<int>& out) const { inOrder(root_, out); }

private:
    struct Node {
        int left = 0, right = 0, size = 0;
        unsigned priority = 0;
        int row = -1;
    };

    void refresh(int n) { nodes_[n].size = 1 + nodes_[nodes_[n].left].size + nodes_[nodes_[n].right].size; }

    // Splits into the first count elements and the rest.
    std::pair<int, int> split(int n, int count) {
        if (!n)
            return {0, 0};
        int leftSize = nodes_[nodes_[n].left].size;
        if (count <= leftSize) {
            auto [a, b] = split(nodes_[n].left, count);
            nodes_[n].left = b;
            refresh(n);
            return {a, n};
        }
        auto [a, b] = split(nodes_[n].right, count - leftSize - 1);
        nodes_[n].right = a;
        refresh(n);
        return {n, b};
    }

    int merge(int a, int b) {
        if (!a || !b)
            return a ? a : b;
        if (nodes_[a].priority > nodes_[b].priority) {
            nodes_[a].right = merge(nodes_[a].right, b);
            refresh(a);
            return a;
        }
        nodes_[b].left = merge(a, nodes_[b].left);
        refresh(b);
        return b;
    }

    void inOrder(int n, std::vector<int>& out) const {
        // Iterative, so a degenerate shape cannot overflow the stack.
        std::vector<int> stack;
        while (n || !stack.empty()) {
            while (n) {
                stack.push_back(n);
                n = nodes_[n].left;
            }
            n = stack.back();
            stack.pop_back();
            out.push_back(nodes_[n].row);
            n = nodes_[n].right;
        }
    }

    std::vector<Node> nodes_;
    int root_ = 0;
    std::mt19937 random_{12345};
};

// Counts per class, with sums over the classes below one and the k-th
// counted element, in logarithmic time (a Fenwick tree).
class Counts {
public:
    explicit Counts(size_t size) : tree_(size + 1, 0) {}
    // Counts one more of class c (0-based).
    void add(size_t c, int amount = 1) {
        for (size_t i = c + 1; i < tree_.size(); i += i & (~i + 1))
            tree_[i] += amount;
    }
    // How many are counted in the classes below c.
    int below(size_t c) const {
        int sum = 0;
        for (size_t i = c; i > 0; i -= i & (~i + 1))
            sum += tree_[i];
        return sum;
    }
    // The class holding the k-th counted element (1-based k).
    size_t kth(int k) const {
        size_t at = 0;
        size_t step = 1;
        while (step * 2 < tree_.size())
            step *= 2;
        for (; step > 0; step /= 2)
            if (at + step < tree_.size() && tree_[at + step] < k) {
                at += step;
                k -= tree_[at];
            }
        return at;
    }

private:
    std::vector<int> tree_;
};

// Each key's class: keys compare equal exactly when their classes are the
// same, and classes are numbered in the keys' order.
struct Classes {
    std::vector<int> of;
    int count = 0;
};

// The classes, when "equal" is an equivalence on these keys: always for
// texts; for numbers and dates when no two of them chain within the
// tolerance and none is infinite or NaN (whose comparisons disagree).
std::optional<Classes> classesOf(const std::vector<Key>& keys, int mode) {
    Classes classes;
    classes.of.resize(keys.size());
    if (mode != Numeric && mode != Date) {
        for (size_t i = 0; i < keys.size(); ++i) {
            classes.of[i] = keys[i].rank;
            classes.count = std::max(classes.count, keys[i].rank + 1);
        }
        return classes;
    }
    std::vector<int> byNumber(keys.size());
    std::iota(byNumber.begin(), byNumber.end(), 0);
    for (const Key& k : keys)
        if (!std::isfinite(k.number))
            return std::nullopt;
    std::sort(byNumber.begin(), byNumber.end(), [&](int a, int b) { return keys[a].number < keys[b].number; });
    double first = 0; // the smallest number of the class being built
    for (size_t i = 0; i < byNumber.size(); ++i) {
        const double number = keys[byNumber[i]].number;
        if (i == 0 || std::fabs(number - keys[byNumber[i - 1]].number) > TextForms::kTolerance) {
            first = number;
            ++classes.count;
        } else if (std::fabs(number - first) > TextForms::kTolerance) {
            return std::nullopt; // equal to its neighbour, not to the class's first
        }
        classes.of[byNumber[i]] = classes.count - 1;
    }
    return classes;
}

// Where each row goes when rows are inserted in turn by the halving search,
// as 1-based positions among the rows inserted before it. The search meets
// only the run of rows of the key's class (all before it smaller, all after
// it larger), so it is followed on positions alone.
std::vector<int> insertionPositions(const Classes& classes, const std::function<void()>& tick) {
    Counts counts(size_t(classes.count));
    std::vector<int> positions(classes.of.size());
    for (int k = 0; k < int(classes.of.size()); ++k) {
        if (tick && k % 4096 == 0)
            tick();
        const int c = classes.of[k];
        const int less = counts.below(size_t(c));
        const int notMore = counts.below(size_t(c) + 1);
        int position;
        if (k == 0 || notMore == k) // at least the last
            position = k + 1;
        else if (less == 0) // at most the first
            position = 1;
        else {
            const int runFirst = less + 1, runLast = notMore; // equal keys, none when runLast < runFirst
            int lo = 1, hi = k;
            while (lo < hi - 1) {
                const int mid = (lo + hi) / 2;
                if (mid < runFirst)
                    lo = mid;
                else if (mid > runLast)
                    hi = mid;
                else {
                    lo = mid;
                    break;
                }
            }
            position = lo + 1;
        }
        positions[k] = position;
        counts.add(size_t(c));
    }
    return positions;
}

// The final order of rows inserted at these positions: the last row inserted
// holds its position among all; without it, the one before holds its own.
std::vector<int> orderOfInsertions(const std::vector<int>& positions, const std::function<void()>& tick) {
    const size_t n = positions.size();
    Counts free(n);
    for (size_t i = 0; i < n; ++i)
        free.add(i);
    std::vector<int> order(n);
    for (size_t r = n; r-- > 0;) {
        if (tick && r % 4096 == 0)
            tick();
        const size_t slot = free.kth(positions[r]);
        order[slot] = int(r);
        free.add(slot, -1);
    }
    return order;
}

} // namespace

std::vector<int> insertionOrder(const QStringList& texts, int mode, bool caseSensitive,
                                const std::function<void()>& tick) {
    return insertionOrder(
        int(texts.size()), [&texts](int row) -> const QString& { return texts[row]; }, mode, caseSensitive, tick);
}

std::vector<int> insertionOrder(int count, const KeyAt& keyAt, int mode, bool caseSensitive,
                                const std::function<void()>& tick) {
    const std::vector<Key> keys = prepareKeys(count, keyAt, mode, caseSensitive, tick);
    if (const std::optional<Classes> classes = classesOf(keys, mode))
        return orderOfInsertions(insertionPositions(*classes, tick), tick);
    // Numbers that chain within the tolerance (a equal to b, b to c, but not
    // a to c): the insertions are made one by one.
    Sequence sorted(keys.size());
    for (int r = 0; r < static_cast<int>(keys.size()); ++r) {
        if (tick && r % 4096 == 0)
            tick();
        int p =
            insertionPosition(keys[r], sorted.size(), mode, [&](int i) -> const Key& { return keys[sorted.at(i)]; });
        sorted.insert(p, r);
    }
    std::vector<int> order;
    order.reserve(keys.size());
    sorted.collect(order);
    return order;
}

std::vector<int> insertionOrderByArrays(const QStringList& texts, int mode, bool caseSensitive) {
    const std::vector<Key> keys = prepareKeys(
        int(texts.size()), [&texts](int row) -> const QString& { return texts[row]; }, mode, caseSensitive, {});
    std::vector<int> order;
    for (int r = 0; r < static_cast<int>(keys.size()); ++r) {
        int k = static_cast<int>(order.size());
        int p = insertionPosition(keys[r], k, mode, [&](int i) -> const Key& { return keys[order[i - 1]]; });
        order.insert(order.begin() + (p - 1), r);
    }
    return order;
}

} // namespace SortOrder
