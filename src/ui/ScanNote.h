#pragma once

class QLabel;
class QString;

// The note beside a scan box: what the scan did, a refusal in red (so a look
// tells it apart without a box in the way of the next scan).
namespace ScanNote {

void Show(QLabel& label, const QString& text, bool refusal);

} // namespace ScanNote
