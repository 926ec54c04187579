/*
 * Builds the main window from a toolbar, a body where the page control sits over a start picture,
 * and a status bar with a progress bar. Each toolbar action passes its position to OnToolbarClick,
 * which shows the page control and lets SectionEntry decide, possibly after a password, which page
 * ShowSection brings forward. The seven pages are created up front and swapped in for placeholder
 * tabs by setPage. OnMainWindowCreated must run after construction: it checks for another copy,
 * takes the lock beside the database and runs the start-up sequence.
 */
#include "MainWindow.h"

#include <QDir>

#include "SectionEntry.h"
#include "SingleInstance.h"
#include "StartPicture.h"
#include "StartupSequence.h"
#include "context/AppContext.h"

#include "customers/CustomersPage.h"
#include "products/WarehousePage.h"
#include "purchases/PurchasesPage.h"
#include "query/QueryPage.h"
#include "reports/ReportsPage.h"
#include "sales/SalesPage.h"
#include "settings/SettingsPage.h"
#include "settings/SkinEngine.h"
#include "ui/Prompter.h"
#include "ui/WorkProgress.h"

#include <QAction>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Tab captions by page index. setPage reuses them, so this order must match the indices the pages
// are placed at below and the indices SectionEntry shows.
const char16_t* const kPageCaptions[MainWindow::kPageCount] = {u"销售录入", u"仓库管理", u"客户资料", u"数据查询",
                                                               u"参数设置", u"统计报表", u"进货管理"};

struct ToolbarButton {
    int position;
    const char16_t* caption;
    QStyle::StandardPixmap icon;
};

// Positions are the numbers SectionEntry::Enter switches on, not indices into this array. A
// position it does not list does nothing.
const ToolbarButton kButtons[] = {
    {1, u"销售出库", QStyle::SP_DialogApplyButton},
    {3, u"仓库管理", QStyle::SP_DirHomeIcon},
    {5, u"客户资料", QStyle::SP_FileDialogContentsView},
    {7, u"销售查询", QStyle::SP_FileDialogDetailedView},
    {9, u"参数设置", QStyle::SP_ComputerIcon},
    {11, u"统计报表", QStyle::SP_FileDialogInfoView},
    {13, u"进货管理", QStyle::SP_ArrowDown},
};

} // namespace

MainWindow::MainWindow(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setWindowTitle(kTitle);

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("工具条1"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setIconSize(QSize(24, 24));
    for (const ToolbarButton& b : kButtons) {
        QAction* action = toolbar_->addAction(style()->standardIcon(b.icon), QString::fromUtf16(b.caption));
        action->setObjectName(QString::fromUtf16(b.caption));
        // The position is copied into the lambda, so each action keeps its own number after the
        // loop moves on.
        connect(action, &QAction::triggered, this, [this, p = b.position] { OnToolbarClick(p); });
        toolbar_->addSeparator();
    }

    // The start picture and its caption, centred, until the pages cover them at the first toolbar click.
    auto* body = new QWidget(this);
    auto* bodyLayout = new QGridLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    auto* start = new QWidget(body);
    auto* startLayout = new QVBoxLayout(start);
    startPicture_ = new QLabel(start);
    startPicture_->setObjectName(QStringLiteral("图片框6"));
    startPicture_->setFixedSize(300, 400);
    startPicture_->setPixmap(DrawStartPicture(QSize(300, 400)));
    startCaption_ = new QLabel(QStringLiteral("您的打赏是我更新的动力！"), start);
    startCaption_->setObjectName(QStringLiteral("透明标签60"));
    startCaption_->setFixedSize(336, 48);
    startCaption_->setAlignment(Qt::AlignCenter);
    startCaption_->setAttribute(Qt::WA_TranslucentBackground);
    QFont captionFont = startCaption_->font();
    captionFont.setPointSize(14);
    startCaption_->setFont(captionFont);
    startLayout->addStretch(1);
    startLayout->addWidget(startPicture_, 0, Qt::AlignHCenter);
    startLayout->addSpacing(24);
    startLayout->addWidget(startCaption_, 0, Qt::AlignHCenter);
    startLayout->addStretch(1);
    bodyLayout->addWidget(start, 0, 0);

    pages_ = new QTabWidget(body);
    pages_->setObjectName(QStringLiteral("高级选择夹1"));
    bodyLayout->addWidget(pages_, 0, 0); // over the start picture once shown
    // Placeholder tabs make all seven indices exist first, so setPage can replace them in any
    // order.
    for (int i = 0; i < kPageCount; ++i) {
        auto* placeholder = new QWidget;
        placeholder->setObjectName(QString::fromUtf16(kPageCaptions[i]));
        pages_->addTab(placeholder, QString::fromUtf16(kPageCaptions[i]));
    }
    pages_->hide();
    sales_ = new SalesPage(ctx_);
    setPage(0, sales_);
    warehouse_ = new WarehousePage(ctx_);
    setPage(1, warehouse_);
    customers_ = new CustomersPage(ctx_);
    setPage(2, customers_);
    // This needs both pages built, so it comes after the customers page.
    sales_->setCustomerCountLabel(customers_->customerCountLabel());
    query_ = new QueryPage(ctx_);
    setPage(3, query_);
    // The skin engine must exist before the settings page, which is given it by reference.
    skins_ = std::make_unique<SkinEngine>();
    settings_ = new SettingsPage(ctx_, *skins_);
    setPage(4, settings_);
    reports_ = new ReportsPage(ctx_);
    setPage(5, reports_);
    purchases_ = new PurchasesPage(ctx_);
    setPage(6, purchases_);
    sections_ = std::make_unique<SectionEntry>(ctx_, *this);

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("状态条1"));
    statusBar_->setSizeGripEnabled(false);
    auto* statusText = new QLabel(QStringLiteral("岚丰软件-岚丰销售管理系统    作者：岚丰软件工作室"), statusBar_);
    statusText->setObjectName(QStringLiteral("状态条1_文本"));
    statusBar_->addWidget(statusText, 1);
    auto* progress = new QProgressBar(statusBar_);
    progress->setObjectName(QStringLiteral("进度条"));
    progress->setFixedWidth(240);
    statusBar_->addPermanentWidget(progress);
    WorkProgress::attachBar(progress);

    // Toolbar, body and status bar share the window, whatever its size.
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(toolbar_);
    window->addWidget(body, 1);
    window->addWidget(statusBar_);
    // This is done last so that the minimum size hint covers the finished layout.
    resize(DefaultWindowSize());
}

// For an available area of 1366 × 728 the bound is 1350 × 688, which gives 1024 × 688 before the
// minimum size hint may enlarge it. With no primary screen the design size is used as is.
QSize MainWindow::DefaultWindowSize() const {
    // The design's 1024 × 800, within the screen's room (a 1366 × 768 laptop has less height).
    QSize size(1024, 800);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(16, 40)); // the frame's share
    return size.expandedTo(minimumSizeHint());
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::page(int index) const {
    return pages_->widget(index);
}

// Out-of-range indices are ignored. The current tab is remembered and restored because removing a
// tab can move the selection. The old widget is deleted only after the new one has taken its slot.
void MainWindow::setPage(int index, QWidget* page) {
    if (index < 0 || index >= kPageCount)
        return;
    int current = pages_->currentIndex();
    QWidget* old = pages_->widget(index);
    pages_->removeTab(index);
    pages_->insertTab(index, page, QString::fromUtf16(kPageCaptions[index]));
    delete old;
    pages_->setCurrentIndex(current);
}

// The lock beside the database is taken once and held in shopLock_ for the window's life. Any
// outcome other than kHeld lets the start go on. The tab strip is hidden whether or not the login
// succeeded.
MainWindow::Start MainWindow::OnMainWindowCreated() {
    if (!ctx_.singleInstanceName.isEmpty()) {
        if (!singleInstance_.EnsureSingleInstance(ctx_.singleInstanceName,
                                                  QStringLiteral("检测到已有相同程序运行，请勿多开！"),
                                                  MessageIcon::Information, ctx_.prompter))
            return Start::AnotherCopy;
    }
    if (!shopLock_) {
        auto lock = std::make_unique<ShopLock>(ctx_.databasePath());
        if (lock->take() == ShopLock::Outcome::kHeld) {
            ctx_.prompter.warn(
                QStringLiteral("数据文件正由 %1 使用（例如正在导入商品），请等它结束后再打开本程序。\r\n%2")
                    .arg(lock->holder(), QDir::toNativeSeparators(ctx_.databasePath())));
            return Start::AnotherCopy;
        }
        shopLock_ = std::move(lock);
    }
    const bool loggedIn = RunStartupSequence(ctx_, *skins_);
    // The tab strip is switched off: pages change only through the toolbar.
    pages_->tabBar()->hide();
    return loggedIn ? Start::Run : Start::LoginCancelled;
}

// Showing the page control first makes it cover the start picture even when the section's password
// is then refused.
void MainWindow::OnToolbarClick(int position) {
    pages_->show();
    sections_->Enter(position);
}

void MainWindow::ShowSection(int page) {
    pages_->setCurrentIndex(page);
}
