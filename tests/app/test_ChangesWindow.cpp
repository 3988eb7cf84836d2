// The personnel-changes window in the running program: recording a transfer that the archive shows
// at once, the filtered history and a person's own, and an older database brought up to date at
// the start.
#include "ArchiveFixture.h"

#include "DataAccess.h"
#include "SchemaMigration.h"
#include "TestDatabase.h"
#include "Unit1.h"
#include "Unit10.h"
#include "Unit3.h"
#include "Unit4.h"
#include "bsDBGrids.h"
#include "bsSkinBoxCtrls.h"
#include "bsSkinCtrls.h"
#include "bsSkinEdit.h"
#include "bsdbctrls.h"

#include <QDir>
#include <QFile>

namespace {

class ChangesWindowTest : public ArchiveTest {
public:
    void OpenChanges()
    {
        OpenArchive();
        Activate(Form3);
        Click(Form3->bsSkinSpeedButton4);
        ASSERT_TRUE(Form10->isVisible());
        EXPECT_EQ(Form10->Caption(), QStringLiteral("人事变更"));
    }
    // Finds the person by the text and chooses the one match.
    void Find(const QString& text)
    {
        ReplaceText(Form10->edtSearch, text);
        Click(Form10->btnSearch);
    }
    static void Pick(TbsSkinComboBox* box, const QString& item)
    {
        for (int i = 0; i < box->Items().size(); ++i)
            if (box->Items()[i].trimmed() == item) {
                box->SetItemIndex(i);
                return;
            }
        ADD_FAILURE() << "no item " << item.toStdString();
    }
    // Records a change of the kind for the person found, with the new department or value.
    void RecordChange(const QString& person, const QString& kind, const QString& date,
                      const QString& newValue)
    {
        Find(person);
        Click(Form10->btnNew);
        Pick(Form10->cmbChangeKind, kind);
        if (kind == QStringLiteral("调动"))
            Pick(Form10->cmbNewDepartment, newValue);
        else if (!newValue.isEmpty())
            ReplaceText(Form10->edtNewValue, newValue);
        ReplaceText(Form10->edtDate, date);
        ReplaceText(Form10->edtReason, QStringLiteral("测试"));
        Click(Form10->btnSave);
    }
    // The grid's rows as "日期 姓名 类别 变更前>变更后".
    QStringList Listed()
    {
        QStringList rows;
        for (int row = 0; row < Form10->qryChanges->RecordCount(); ++row) {
            auto cell = [row](const char* field) {
                return Form10->qryChanges
                    ->RowValue(row, Form10->qryChanges->FieldByName(QString::fromUtf8(field))->Index())
                    .toString();
            };
            rows.append(QStringLiteral("%1 %2 %3 %4>%5")
                            .arg(cell("日期"), cell("姓名"), cell("类别"), cell("变更前"), cell("变更后")));
        }
        return rows;
    }
};

} // namespace

TEST_F(ChangesWindowTest, ATransferShowsInTheArchiveAtOnceAndInTheHistory)
{
    OpenChanges();
    ClickPerson(QStringLiteral("张三"));
    EXPECT_EQ(Form4->bsSkinDBText1->Caption(), QStringLiteral("研发部"));

    Find(QStringLiteral("张"));
    EXPECT_EQ(Form10->lblPerson->Caption(), QStringLiteral(" 张三：研发部"));
    EXPECT_EQ(Form10->lblStatus->Caption(), QStringLiteral("在职"));
    Click(Form10->btnNew);
    // The current value is filled in.
    EXPECT_EQ(Form10->lblBefore->Caption(), QStringLiteral("研发部"));
    EXPECT_EQ(Form10->cmbNewDepartment->Text().trimmed(), QStringLiteral("研发部"));
    Pick(Form10->cmbNewDepartment, QStringLiteral("销售部"));
    ReplaceText(Form10->edtDate, QStringLiteral("2024-03-01"));
    Click(Form10->btnSave);
    EXPECT_TRUE(FDialogs.Shown().empty());

    // The archive, open on the same person, shows the new department by name and by key.
    EXPECT_EQ(Form4->bsSkinDBText1->Caption(), QStringLiteral("销售部"));
    EXPECT_EQ(Form4->bsSkinDBEdit2->text(), QStringLiteral("张三"));
    EXPECT_EQ(Form4->bsSkinDBEdit20->text(), QStringLiteral("5"));
    EXPECT_EQ(Column(QStringLiteral("人员资料"), QStringLiteral("部门"))[0].toInt(), 5);
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("2024-03-01 张三 调动 研发部>销售部")});
    EXPECT_EQ(Form10->qryPeople->FieldByName(QStringLiteral("部门名"))->AsString(), QStringLiteral("销售部"));
    EXPECT_EQ(Column(QStringLiteral("人事变更"), QStringLiteral("操作员")), QVariantList{FAdmin.Name});
    // No change is edited or deleted afterwards.
    EXPECT_TRUE(Form10->grdChanges->ReadOnly());
    EXPECT_EQ(Form10->findChild<QWidget*>(QStringLiteral("btnDelete")), nullptr);
}

TEST_F(ChangesWindowTest, TheHistoryFiltersByPeriodKindAndDepartmentAndShowsOnePersonInOrder)
{
    OpenChanges();
    RecordChange(QStringLiteral("张三"), QStringLiteral("调动"), QStringLiteral("2023-05-01"),
                 QStringLiteral("一组"));
    RecordChange(QStringLiteral("王五"), QStringLiteral("职称变更"), QStringLiteral("2024-02-01"),
                 QStringLiteral("工程师"));
    RecordChange(QStringLiteral("张三"), QStringLiteral("调动"), QStringLiteral("2024-03-01"),
                 QStringLiteral("分公司"));
    RecordChange(QStringLiteral("张三"), QStringLiteral("离职"), QStringLiteral("2024-08-01"), QString());
    ASSERT_TRUE(FDialogs.Shown().empty()) << FDialogs.Shown()[0].Text.toStdString();
    EXPECT_EQ(Form10->lblStatus->Caption(), QStringLiteral("已于 2024-08-01 离职"));

    const QString first = QStringLiteral("2023-05-01 张三 调动 研发部>一组");
    const QString title = QStringLiteral("2024-02-01 王五 职称变更 >工程师");
    const QString second = QStringLiteral("2024-03-01 张三 调动 一组>分公司");
    const QString left = QStringLiteral("2024-08-01 张三 离职 >");
    EXPECT_EQ(Listed(), (QStringList{left, second, title, first}));

    ReplaceText(Form10->edtFrom, QStringLiteral("2024-01-01"));
    ReplaceText(Form10->edtTo, QStringLiteral("2024/6/30"));
    Click(Form10->btnFilter);
    EXPECT_EQ(Listed(), (QStringList{second, title}));
    ReplaceText(Form10->edtTo, QString());
    Pick(Form10->cmbKind, QStringLiteral("调动"));
    Click(Form10->btnFilter);
    EXPECT_EQ(Listed(), (QStringList{second}));
    // 研发部 with 一组 below it.
    Click(Form10->btnAll);
    Pick(Form10->cmbDepartment, QStringLiteral("研发部"));
    Click(Form10->btnFilter);
    EXPECT_EQ(Listed(), (QStringList{second, first}));

    // The person's own history, oldest first, from the archive's button beside the basic record.
    Form10->Hide();
    Activate(Form4);
    Click(Form3->bsSkinSpeedButton2);
    ClickPerson(QStringLiteral("张三"));
    // Leaving keeps the person in the archive's list.
    EXPECT_TRUE(ListedPeople().contains(QStringLiteral("张三")));
    Click(Form4->btnChanges);
    ASSERT_TRUE(Form10->isVisible());
    EXPECT_EQ(Listed(), (QStringList{first, second, left}));
    // A date that is not one is said so, and the list stays.
    ReplaceText(Form10->edtFrom, QStringLiteral("明天"));
    FDialogs.Clear();
    Click(Form10->btnFilter);
    ASSERT_EQ(FDialogs.Shown().size(), 1u);
    EXPECT_TRUE(FDialogs.Shown()[0].Text.contains(QStringLiteral("“明天”不是日期")));
    EXPECT_EQ(Listed().size(), 3);
}

TEST_F(ChangesWindowTest, TheFilteredHistoryExportsToCsv)
{
    OpenChanges();
    RecordChange(QStringLiteral("王五"), QStringLiteral("工种变更"), QStringLiteral("2024-02-01"),
                 QStringLiteral("钳工"));
    const QString file = FDir.filePath(QStringLiteral("changes.csv"));
    Form10->ChooseFile = [file](const QString&, const QString&, const QString&) { return file; };
    Click(Form10->btnExportCsv);
    Form10->WaitForWork();
    EXPECT_EQ(Form10->lblReport->Caption(), QStringLiteral("已导出 1 条到“changes.csv”"));
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromUtf8(csv.readAll()).contains(QStringLiteral("2024-02-01,,王五,工种变更,,钳工,测试,")));
}

// A database of the program before versions were recorded opens as before, brought up to date
// after a backup; one of a newer program is refused with its one line.
TEST_F(ProgramTest, AnOlderDatabaseIsBroughtUpToDateAtTheStartAndANewerOneRefused)
{
    Exec(QStringLiteral("insert into 人员资料(姓名) values('张三')"));
    Exec(QStringLiteral("drop table 人事变更"));
    Exec(QStringLiteral("drop table 数据库版本"));
    Start();
    EXPECT_TRUE(FDialogs.Shown().empty());
    LogIn(FAdmin.Name, FAdmin.Password);
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_EQ(Column(QStringLiteral("人员资料"), QStringLiteral("姓名")),
              QVariantList{QStringLiteral("张三")});
    EXPECT_EQ(RowCount(QStringLiteral("人事变更")), 0);
    if (!TestsOnServer()) {
        const QStringList backups =
            QDir(QStringLiteral("backups")).entryList({QStringLiteral("before-v2-db-*.mdb")}, QDir::Files);
        EXPECT_EQ(backups.size(), 1);
    }
    Stop();

    Exec(QStringLiteral("update 数据库版本 set 版本=9"));
    FDialogs.Clear();
    Start();
    ASSERT_EQ(FDialogs.Shown().size(), 1u);
    EXPECT_EQ(FDialogs.Shown()[0].Text,
              QStringLiteral(
                  "连接数据库出错!\n数据库版本为 9，本程序只能打开版本 2 及以前的数据库，请使用新版程序"));
    EXPECT_FALSE(Form3->isVisible());
}
