// Loading the department tree: order and levels, departments cut off from the top, parent links
// that loop, and captions cut by code-page bytes.
#include "DataAccess.h"
#include "DepartmentTree.h"
#include "DialogRecorder.h"
#include "NewDatabase.h"
#include "TNodeData.h"
#include "TempWorkDir.h"
#include "TestDatabase.h"
#include "Unit2.h"
#include "bsSkinTreeView.h"

#include <gtest/gtest.h>

namespace {

struct Department {
    int ID;
    QString Name;
    int Parent;
};

class DepartmentTreeTest : public ::testing::Test {
protected:
    DepartmentTreeTest()
    {
        ClearTestDatabase();
        PersonnelSchema::CreateDatabase(TestDatabase());
        module.acPer->ConnectionString = TestConnectionString();
    }

    void Add(const std::vector<Department>& departments)
    {
        TQuery insert;
        insert.Connection = module.acPer;
        insert.SetSQL(
            QStringLiteral("insert into 部门管理(ID,部门名,上级部门) values(:ID,:部门名,:上级部门)"));
        for (const Department& d : departments) {
            insert.ParamByName(QStringLiteral("ID"))->Value = d.ID;
            insert.ParamByName(QStringLiteral("部门名"))->Value = d.Name;
            insert.ParamByName(QStringLiteral("上级部门"))->Value = d.Parent;
            insert.ExecSQL();
        }
    }

    void Load() { LoadDepartments(module.acPer, &tree, 0, nullptr); }
    void Clear()
    {
        module.acPer->Execute(QStringLiteral("delete from 部门管理"));
        tree.Items().Clear();
    }

    // Every node in display order as "level:ID:caption".
    QStringList Outline() const
    {
        QStringList lines;
        for (QTreeWidgetItemIterator it(const_cast<TbsSkinTreeView*>(&tree)); *it; ++it) {
            const auto* node = static_cast<const TTreeNode*>(*it);
            const TNodeData* data = NodeData(node);
            lines.append(QStringLiteral("%1:%2:%3").arg(node->Level()).arg(data->ID).arg(node->Text()));
        }
        return lines;
    }

    TempWorkDir dir;
    Tdb module;
    TbsSkinTreeView tree;
};

} // namespace

TEST_F(DepartmentTreeTest, EachSubtreeComesBeforeTheNextSiblingAndOrphansStayOut)
{
    Add({{1, QStringLiteral("总公司"), 0},
         {2, QStringLiteral("研发部"), 1},
         {3, QStringLiteral("销售部"), 1},
         {4, QStringLiteral("一组"), 2},
         {5, QStringLiteral("分公司"), 0},
         {6, QStringLiteral("二组"), 2},
         {7, QStringLiteral("失散部门"), 99},
         {8, QStringLiteral("失散小组"), 7}});
    Load();
    EXPECT_EQ(Outline(),
              (QStringList{"0:1:总公司", "1:2:研发部", "2:4:一组", "2:6:二组", "1:3:销售部", "0:5:分公司"}));
    EXPECT_EQ(NodeData(tree.Items().TopItem(0))->Caption, QStringLiteral("总公司"));
}

TEST_F(DepartmentTreeTest, AnEmptyTableGivesAnEmptyTree)
{
    Load();
    EXPECT_EQ(tree.Items().Count(), 0);
}

TEST_F(DepartmentTreeTest, ParentLinksThatLoopBackShowEachDepartmentOnce)
{
    struct Case {
        const char* name;
        std::vector<Department> departments;
        QStringList outline;
    };
    // A key of 0 is the only way a department reachable from the top can be its own ancestor.
    const std::vector<Case> cases = {
        {"a department 0 under itself",
         {{0, QStringLiteral("总部"), 0}, {1, QStringLiteral("财务部"), 0}},
         {"0:0:总部", "1:1:财务部"}},
        {"two departments under each other",
         {{0, QStringLiteral("甲"), 5}, {5, QStringLiteral("乙"), 0}, {6, QStringLiteral("丙"), 5}},
         {"0:5:乙", "1:0:甲", "1:6:丙"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQuery clear;
        clear.Connection = module.acPer;
        clear.SetSQL(QStringLiteral("delete from 部门管理"));
        clear.ExecSQL();
        tree.Items().Clear();
        Add(c.departments);
        Load();
        EXPECT_EQ(Outline(), c.outline);
    }
}

TEST_F(DepartmentTreeTest, CaptionsKeepApostrophesAndAreCutAtWholeCharacters)
{
    const QString longName = QString(60, QChar(0x90E8)); // 60 x 部
    Add({{1, QStringLiteral("O'Neil's 部门"), 0},
         {2, longName, 0},
         {3, QString(49, u'a') + QStringLiteral("部"), 0}});
    Load();
    EXPECT_EQ(tree.Items().TopItem(0)->Text(), QStringLiteral("O'Neil's 部门"));
    EXPECT_EQ(tree.Items().TopItem(1)->Text(), QString(25, QChar(0x90E8)));
    EXPECT_EQ(tree.Items().TopItem(2)->Text(), QString(49, u'a'));
}

TEST_F(DepartmentTreeTest, LoadingBelowANodeAddsOnlyWhatIsNotThereYet)
{
    Add({{1, QStringLiteral("总公司"), 0}, {2, QStringLiteral("研发部"), 1}});
    Load();
    LoadDepartments(module.acPer, &tree, 1, tree.Items().TopItem(0));
    EXPECT_EQ(Outline(), (QStringList{"0:1:总公司", "1:2:研发部"}));
}

TEST_F(DepartmentTreeTest, DepartmentsOnALoopTheTopNeverReachesAreListedThereWithAWarning)
{
    struct Case {
        const char* name;
        std::vector<Department> departments;
        QStringList outline;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"two departments under each other, one more below them",
         {{1, QStringLiteral("总公司"), 0},
          {10, QStringLiteral("甲"), 11},
          {11, QStringLiteral("乙"), 10},
          {12, QStringLiteral("丙"), 10},
          {2, QStringLiteral("研发部"), 1}},
         {"0:1:总公司", "1:2:研发部", "0:10:甲", "1:12:丙", "0:11:乙"},
         "部门“甲”、“乙”的上级部门互成循环，已列在最上层"},
        {"a department its own parent",
         {{7, QStringLiteral("自己"), 7}},
         {"0:7:自己"},
         "部门“自己”的上级部门互成循环，已列在最上层"},
        // 20 hangs below the loop of 21 and 22 and stays below it; 30 has no parent in the file.
        {"a chain that runs into a loop",
         {{20, QStringLiteral("子"), 21},
          {21, QStringLiteral("丑"), 22},
          {22, QStringLiteral("寅"), 21},
          {30, QStringLiteral("失散"), 99}},
         {"0:21:丑", "1:20:子", "0:22:寅"},
         "部门“丑”、“寅”的上级部门互成循环，已列在最上层"},
        {"eleven on one loop: ten named",
         [] {
             std::vector<Department> ring;
             for (int i = 0; i < 11; ++i)
                 ring.push_back({40 + i, QString(QChar(u'A' + i)), 40 + (i + 1) % 11});
             return ring;
         }(),
         {"0:40:A", "0:41:B", "0:42:C", "0:43:D", "0:44:E", "0:45:F", "0:46:G", "0:47:H", "0:48:I", "0:49:J",
          "0:50:K"},
         "部门“A”、“B”、“C”、“D”、“E”、“F”、“G”、“H”、“I”、“J”等11个部门的上级部门互成循环，已列在最上层"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDialogRecorder dialogs;
        Clear();
        Add(c.departments);
        Load();
        EXPECT_EQ(Outline(), c.outline);
        ASSERT_EQ(dialogs.Shown().size(), 1u);
        EXPECT_EQ(dialogs.Shown()[0].Text, QString::fromUtf8(c.warning));
        EXPECT_EQ(dialogs.Shown()[0].DlgType, mtWarning);
    }
}

TEST_F(DepartmentTreeTest, ALoopIsToldOnceWhileItStaysTheSame)
{
    TDialogRecorder dialogs;
    Add({{10, QStringLiteral("甲"), 11}, {11, QStringLiteral("乙"), 10}});
    Load();
    // The picker's tree and every reload show the same loop again without a word.
    TbsSkinTreeView picker;
    LoadDepartments(module.acPer, &picker, 0, nullptr);
    tree.Items().Clear();
    Load();
    EXPECT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(Outline(), (QStringList{"0:10:甲", "0:11:乙"}));

    // Another department joins the loop: that is told; once it is mended nothing is, and a loop
    // that comes back is told again.
    Add({{12, QStringLiteral("丙"), 10}});
    module.acPer->Execute(QStringLiteral("update 部门管理 set 上级部门=12 where ID=11"));
    tree.Items().Clear();
    Load();
    ASSERT_EQ(dialogs.Shown().size(), 2u);
    EXPECT_EQ(dialogs.Shown()[1].Text,
              QStringLiteral("部门“甲”、“乙”、“丙”的上级部门互成循环，已列在最上层"));
    module.acPer->Execute(QStringLiteral("update 部门管理 set 上级部门=0 where ID=10"));
    tree.Items().Clear();
    Load();
    EXPECT_EQ(Outline(), (QStringList{"0:10:甲", "1:12:丙", "2:11:乙"}));
    module.acPer->Execute(QStringLiteral("update 部门管理 set 上级部门=11 where ID=10"));
    tree.Items().Clear();
    Load();
    EXPECT_EQ(dialogs.Shown().size(), 3u);
}

// The one read of the table builds the tree the per-department queries build: a wide level, a deep
// chain, departments added out of key order under earlier parents, and a loop beside them.
TEST_F(DepartmentTreeTest, OneReadOfTheTableBuildsTheTreeThePerDepartmentQueriesBuild)
{
    std::vector<Department> departments;
    int next = 1;
    for (int i = 0; i < 40; ++i) // wide: forty top departments
        departments.push_back({next++, QStringLiteral("部门%1").arg(i), 0});
    int parent = 3;
    for (int i = 0; i < 120; ++i) { // deep: a chain below the third
        departments.push_back({next, QStringLiteral("层%1").arg(i), parent});
        parent = next++;
    }
    for (int i = 0; i < 60; ++i) // late children of early parents, in a mixed order
        departments.push_back({next++, QStringLiteral("后加%1").arg(i), 1 + (i * 7) % 40});
    departments.push_back({next, QStringLiteral("环甲"), next + 1}); // a loop of two
    departments.push_back({next + 1, QStringLiteral("环乙"), next});
    Add(departments);

    // The outline of the per-department queries, depth first.
    QStringList expected;
    std::vector<std::pair<int, std::vector<DepartmentRow>>> levels;
    levels.push_back({0, ChildDepartments(module.acPer, 0)});
    std::reverse(levels.back().second.begin(), levels.back().second.end());
    while (!levels.empty()) {
        auto& [level, rows] = levels.back();
        if (rows.empty()) {
            levels.pop_back();
            continue;
        }
        const DepartmentRow row = rows.back();
        rows.pop_back();
        expected.append(QStringLiteral("%1:%2:%3").arg(level).arg(row.ID).arg(row.Name));
        std::vector<DepartmentRow> children = ChildDepartments(module.acPer, row.ID);
        std::reverse(children.begin(), children.end());
        levels.push_back({level + 1, std::move(children)});
    }
    // Every department of the loop is listed at the top.
    expected.append({QStringLiteral("0:%1:环甲").arg(next), QStringLiteral("0:%1:环乙").arg(next + 1)});

    TDialogRecorder dialogs;
    Load();
    EXPECT_EQ(dialogs.Shown().size(), 1u); // the loop, told
    EXPECT_EQ(Outline().join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    EXPECT_EQ(Outline().size(), qsizetype(departments.size()));
}
