// The database server lost while the program runs: the next action tells the cause once, what was
// typed stays, and the program works again once the server is back, without a restart. These run in
// the PostgreSQL run of the tests only.
#include "ArchiveFixture.h"

#include "TestDatabase.h"
#include "Unit4.h"
#include "bsdbctrls.h"

#include <QProcess>

namespace {

class ServerOnlyLossTest : public ArchiveTest {
public:
    void SetUp() override
    {
        if (!TestsOnServer())
            GTEST_SKIP() << "a test of the server engine, run by the PostgreSQL run";
        ArchiveTest::SetUp();
    }
    void TearDown() override
    {
        if (FPaused)
            Cluster(QStringLiteral("resume"));
        ArchiveTest::TearDown();
    }

    // Stops the test cluster's server (pause) or starts it again with its data (resume).
    void Cluster(const QString& action)
    {
        const int status =
            QProcess::execute(QStringLiteral("bash"), {QStringLiteral(PR_CLUSTER_SCRIPT), action,
                                                       qEnvironmentVariable("PR_TEST_POSTGRES")});
        ASSERT_EQ(status, 0) << action.toStdString();
        FPaused = action == u"pause";
    }

    QString SavedNames()
    {
        QStringList names;
        for (const QVariant& name : Column(QStringLiteral("人员资料"), QStringLiteral("姓名")))
            names << name.toString();
        return names.join(u',');
    }

    bool FPaused = false;
};

} // namespace

TEST_F(ServerOnlyLossTest, AnEditWhileTheServerIsDownIsKeptAndSavedOnceItIsBack)
{
    OpenArchive();
    ClickPerson(QStringLiteral("李四"));
    ASSERT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
    Cluster(QStringLiteral("pause"));

    TypeAndTabOut(Form4->bsSkinDBEdit2, QStringLiteral("李四改"));
    ASSERT_EQ(FDialogs.Shown().size(), 1u) << FDialogs.Texts().join(u'|').toStdString();
    EXPECT_TRUE(FDialogs.Shown()[0].Text.contains(QStringLiteral("与数据库服务器的连接已断开")))
        << FDialogs.Shown()[0].Text.toStdString();
    EXPECT_EQ(Form4->bsSkinDBEdit2->Text(), QStringLiteral("李四改"));

    Cluster(QStringLiteral("resume"));
    EXPECT_FALSE(SavedNames().contains(QStringLiteral("李四改")));
    FDialogs.Clear();
    ClickPerson(QStringLiteral("张三"));
    EXPECT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
    EXPECT_TRUE(SavedNames().contains(QStringLiteral("李四改"))) << SavedNames().toStdString();
}

// A server restarted between two actions is not even noticed: the next statement finds its session
// gone as it is prepared, which changes nothing on the server, and is prepared again on a new one.
TEST_F(ServerOnlyLossTest, AServerRestartedBetweenTwoActionsGoesUnnoticed)
{
    OpenArchive();
    ClickPerson(QStringLiteral("李四"));
    Cluster(QStringLiteral("pause"));
    Cluster(QStringLiteral("resume"));
    TypeAndTabOut(Form4->bsSkinDBEdit2, QStringLiteral("李四改"));
    ClickPerson(QStringLiteral("张三"));
    EXPECT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
    EXPECT_TRUE(SavedNames().contains(QStringLiteral("李四改"))) << SavedNames().toStdString();
}
