#pragma once

class ListControl;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The controls of the "进货管理" page the handlers work on.
struct PurchasesControls {
    // Entering a document
    QComboBox* supplier = nullptr;        // 组合框_供应商
    QDateEdit* date = nullptr;            // 日期框_进货日期
    QRadioButton* delivery = nullptr;     // 单选框_进货
    QRadioButton* goodsBack = nullptr;    // 单选框_进货退货
    QLineEdit* code = nullptr;            // 编辑框_进货条码
    QLabel* scanNote = nullptr;           // 标签_进货条码提示
    QLineEdit* keyword = nullptr;         // 编辑框_进货关键字
    ListControl* found = nullptr;         // 超级列表框_进货商品
    ListControl* unknown = nullptr;       // 超级列表框_未知条码
    QPushButton* createProduct = nullptr; // 按钮_新建商品
    ListControl* lines = nullptr;         // 超级列表框_进货明细
    QLineEdit* count = nullptr;           // 编辑框_进货数量
    QLineEdit* packSize = nullptr;        // 编辑框_每件数量
    QLineEdit* cost = nullptr;            // 编辑框_进价
    QLineEdit* newPrice = nullptr;        // 编辑框_新售价
    QPushButton* setLine = nullptr;       // 按钮_修改明细
    QPushButton* removeLine = nullptr;    // 按钮_删除明细
    QRadioButton* paidNow = nullptr;      // 单选框_现付
    QRadioButton* onCredit = nullptr;     // 单选框_欠款
    QLineEdit* remark = nullptr;          // 编辑框_进货备注
    QLabel* total = nullptr;              // 标签_进货合计
    QPushButton* save = nullptr;          // 按钮_保存进货
    QPushButton* clear = nullptr;         // 按钮_清空进货
    // Saved documents
    QComboBox* filterSupplier = nullptr;  // 组合框_筛选供应商
    QDateEdit* from = nullptr;            // 日期框_进货起始
    QDateEdit* to = nullptr;              // 日期框_进货截止
    QPushButton* find = nullptr;          // 按钮_查询进货
    ListControl* documents = nullptr;     // 超级列表框_进货单
    ListControl* documentLines = nullptr; // 超级列表框_进货单明细
    QPushButton* reverse = nullptr;       // 按钮_冲销
    QPushButton* printA4 = nullptr;       // 按钮_打印进货单
    QPushButton* printReceipt = nullptr;  // 按钮_小票打印进货单
    QPushButton* tags = nullptr;          // 按钮_进货价签
    QPushButton* exportList = nullptr;    // 按钮_导出进货单
    // Suppliers
    ListControl* suppliers = nullptr;      // 超级列表框_供应商
    QLineEdit* supplierName = nullptr;     // 编辑框_供应商名称
    QLineEdit* contact = nullptr;          // 编辑框_联系人
    QLineEdit* phone = nullptr;            // 编辑框_供应商电话
    QLineEdit* address = nullptr;          // 编辑框_供应商地址
    QLineEdit* supplierRemark = nullptr;   // 编辑框_供应商备注
    QPushButton* addSupplier = nullptr;    // 按钮_添加供应商
    QPushButton* editSupplier = nullptr;   // 按钮_修改供应商
    QPushButton* hideSupplier = nullptr;   // 按钮_停用供应商
    QPushButton* deleteSupplier = nullptr; // 按钮_删除供应商
    QLineEdit* payAmount = nullptr;        // 编辑框_付款金额
    QLineEdit* payRemark = nullptr;        // 编辑框_付款备注
    QPushButton* pay = nullptr;            // 按钮_登记付款
    QLabel* owedTotal = nullptr;           // 标签_应付合计
};
