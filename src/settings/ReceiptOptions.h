#pragma once

#include "domain/receipts/ReceiptSettings.h"

#include <QObject>

class AppContext;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

// The "小票打印" group: how this computer prints receipts. The settings
// belong to the computer, not to the shop's file, so they are kept in its
// own settings file; "保存" writes them, "打印测试页" prints with what is
// shown and "预览" shows that page first.
class ReceiptOptions : public QObject {
    Q_OBJECT

public:
    explicit ReceiptOptions(AppContext& ctx) : ctx_(ctx) {}

    QWidget* BuildGroup();
    // The controls from the settings file, the printers from the system.
    void Fill();
    ReceiptSettings Shown() const;
    void Save();
    void PrintTestPage();
    // The test page in the system's preview, whatever the way: how it will look.
    void PreviewTestPage();

private:
    AppContext& ctx_;
    QLineEdit* shopName_ = nullptr;     // 编辑框_店名
    QLineEdit* addressPhone_ = nullptr; // 编辑框_地址电话
    QLineEdit* footer_ = nullptr;       // 编辑框_小票页脚
    QComboBox* way_ = nullptr;          // 组合框_打印方式
    QComboBox* printer_ = nullptr;      // 组合框_打印机 (a typed device or queue too)
    QComboBox* paper_ = nullptr;        // 组合框_纸宽
    QCheckBox* autoPrint_ = nullptr;    // 选择框_自动打印小票
    QCheckBox* drawerKick_ = nullptr;   // 选择框_钱箱
};
