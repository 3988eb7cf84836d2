// One fault, one message box: an action whose events fail and which then fails the same way
// itself, and the windows made after the login window said the database cannot be used.
#include "ArchiveFixture.h"

#include "DataAccess.h"
#include "Unit3.h"
#include "Unit4.h"
#include "bsSkinCtrls.h"

#include <functional>

namespace {

struct ArchiveFault {
    const char* Name;
    std::function<void(ProgramTest&)> Arrange;
    const char* Text;
};

void PrintTo(const ArchiveFault& c, std::ostream* os)
{
    *os << c.Name;
}

class OneBoxPerFaultTest : public ArchiveTest, public ::testing::WithParamInterface<ArchiveFault> {};

} // namespace

// "档案管理" lists the people, whose first one's details follow at once: the details fail inside
// the listing and again when the window asks for them itself.
TEST_P(OneBoxPerFaultTest, OpeningTheArchiveShowsTheFaultOnce)
{
    Start();
    LogIn(FAdmin.Name, FAdmin.Password);
    ASSERT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
    GetParam().Arrange(*this);
    Click(Form3->bsSkinSpeedButton2);
    ASSERT_EQ(FDialogs.Shown().size(), 1u) << FDialogs.Texts().join(u'|').toStdString();
    EXPECT_EQ(FDialogs.Shown()[0].Kind, TDialogKind::ErrorBox);
    EXPECT_EQ(FDialogs.Shown()[0].Text, QString::fromUtf8(GetParam().Text));
}

INSTANTIATE_TEST_SUITE_P(
    , OneBoxPerFaultTest,
    ::testing::Values(
        ArchiveFault{"ADependentTableGone",
                     [](ProgramTest& test) { test.Exec(QStringLiteral("drop table 工作经历")); },
                     "no such table: 工作经历"},
        ArchiveFault{"TheDepartmentTableGone",
                     [](ProgramTest& test) { test.Exec(QStringLiteral("drop table 部门管理")); },
                     "no such table: 部门管理"},
        ArchiveFault{"ADetailColumnGone",
                     [](ProgramTest& test) {
                         test.Exec(QStringLiteral("alter table 社会关系 rename column 人员id to 人员"));
                     },
                     "no such column: 人员id"}),
    [](const auto& info) { return std::string(info.param.Name); });
