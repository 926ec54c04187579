// Qt's own dialogs speak Chinese whatever the system's language: the buttons
// of the message box, the input prompt, the save and the folder dialogs the
// program opens through its prompter, and the calendar's names.

#include "ui/ChineseLanguage.h"
#include "ui/Prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QRegularExpression kAccelerator(QStringLiteral(R"(\(\w\)$)")); // "保存(S)": the key after the word

// The texts of every button of the modal dialog that opens while `open` runs; the dialog is then cancelled.
QStringList buttonsOfTheDialogOpenedBy(const std::function<void()>& open) {
    QStringList texts;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible() && !button->text().isEmpty())
                texts << button->text().remove(QLatin1Char('&')).remove(kAccelerator);
        if (auto* asDialog = qobject_cast<QDialog*>(dialog))
            asDialog->reject();
        else
            dialog->close();
    });
    open();
    return texts;
}

} // namespace

class ChineseTest : public QObject {
    Q_OBJECT
    QtPrompter prompter;

private slots:
    void initTestCase() {
        qputenv("LANG", "en_US.UTF-8"); // an English system: Qt's texts must not follow it
        QVERIFY2(SpeakChinese(), qPrintable(QtTranslationsFile()));
    }

    void dialogsReadChinese_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("message box") << "message" << QStringList{QStringLiteral("确定")};
        QTest::newRow("input prompt") << "input" << QStringList{QStringLiteral("确定"), QStringLiteral("取消")};
        QTest::newRow("save dialog") << "save" << QStringList{QStringLiteral("保存"), QStringLiteral("取消")};
        QTest::newRow("folder dialog") << "folder" << QStringList{QStringLiteral("选择"), QStringLiteral("取消")};
    }
    void dialogsReadChinese() {
        QFETCH(QString, dialog);
        QFETCH(QStringList, expected);
        const QStringList buttons = buttonsOfTheDialogOpenedBy([&] {
            if (dialog == QStringLiteral("message"))
                prompter.message(QStringLiteral("保存成功！"), QStringLiteral("信息："), MessageIcon::Information);
            else if (dialog == QStringLiteral("input"))
                prompter.inputText(QStringLiteral("请输入密码"), QStringLiteral("密码"), true, {});
            else if (dialog == QStringLiteral("save"))
                prompter.saveFileName(QStringLiteral("导出"), QStringLiteral("x.xls"), QStringLiteral("*.xls"));
            else
                prompter.chooseFolder(QStringLiteral("岚丰销售管理系统"), QDir::tempPath());
        });
        for (const QString& text : expected)
            QVERIFY2(buttons.contains(text), qPrintable(buttons.join(QLatin1Char('|'))));
        for (const char* english : {"OK", "Cancel", "Save", "Choose", "Open"})
            QVERIFY2(!buttons.contains(QString::fromLatin1(english)), qPrintable(buttons.join(QLatin1Char('|'))));
    }

    void theCalendarNamesMonthsAndDaysInChinese() {
        QCOMPARE(QLocale().monthName(3), QStringLiteral("三月"));
        QCOMPARE(QLocale().dayName(1, QLocale::ShortFormat), QStringLiteral("周一"));
    }
};

QTEST_MAIN(ChineseTest)
#include "tst_chinese.moc"
