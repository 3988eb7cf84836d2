// The login throttle: its waits, and the count it keeps in the database across restarts.
#include "DataAccess.h"
#include "LoginThrottle.h"
#include "NewDatabase.h"
#include "PersonnelSchema.h"
#include "TempWorkDir.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test has a new database and a clock of its own that only moves when told.
class LoginThrottleTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ClearTestDatabase();
        PersonnelSchema::CreateDatabase(TestDatabase());
        LoginThrottle::Clock = [this] { return FNow; };
        Restart();
    }
    void TearDown() override { LoginThrottle::Clock = FRealClock; }
    // A new connection and throttle, as the program has after a restart.
    void Restart()
    {
        FThrottle.reset();
        FConnection = std::make_unique<TConnection>();
        FConnection->ConnectionString = TestConnectionString();
        FThrottle = std::make_unique<LoginThrottle>(*FConnection);
    }
    void Fail(const QString& account, int times)
    {
        for (int i = 0; i < times; ++i)
            FThrottle->Failed(account);
    }
    bool TableExists()
    {
        try {
            TConnection reader;
            reader.ConnectionString = TestConnectionString();
            reader.Execute(QStringLiteral("delete from 登录失败 where 1=0"));
            return true;
        } catch (const EDatabaseError&) {
            return false;
        }
    }

    TempWorkDir FDir;
    std::function<qint64()> FRealClock = LoginThrottle::Clock;
    qint64 FNow = 1'700'000'000'000;
    std::unique_ptr<TConnection> FConnection;
    std::unique_ptr<LoginThrottle> FThrottle;
};

const QString Admin = QStringLiteral("admin");

} // namespace

// WaitAfter maps a failure count to a wait in seconds. Counts 0 to 4 give 0, and the fifth failure
// gives 1. Each further failure doubles the wait: 6→2, 7→4, 8→8, 9→16. At 10 the next double, 32,
// is held to 30, and 1000 failures still give 30.
TEST(LoginThrottleWaits, FiveFailuresAreFreeThenTheWaitDoublesUpToThirtySeconds)
{
    const int expected[] = {0, 0, 0, 0, 0, 1, 2, 4, 8, 16, 30, 30, 30};
    for (int failures = 0; failures < int(std::size(expected)); ++failures)
        EXPECT_EQ(LoginThrottle::WaitAfter(failures), expected[failures]) << failures;
    EXPECT_EQ(LoginThrottle::WaitAfter(1000), 30);
}

// Failed returns the wait for the count that includes this failure, while MsToWait gives what is
// left of it in milliseconds. After 400 ms of a 1 s wait, 600 ms remain, and at exactly the end
// the wait is 0.
TEST_F(LoginThrottleTest, EachFailureAfterTheFifthWaitsLongerThanTheOneBefore)
{
    for (int failure = 1; failure <= 4; ++failure) {
        EXPECT_EQ(FThrottle->Failed(Admin), 0);
        EXPECT_EQ(FThrottle->MsToWait(Admin), 0);
    }
    for (int wait : {1, 2, 4, 8, 16, 30, 30}) {
        SCOPED_TRACE(wait);
        EXPECT_EQ(FThrottle->Failed(Admin), wait);
        EXPECT_EQ(FThrottle->MsToWait(Admin), wait * 1000);
        FNow += 400;
        EXPECT_EQ(FThrottle->MsToWait(Admin), wait * 1000 - 400);
        FNow += wait * 1000 - 400;
        EXPECT_EQ(FThrottle->MsToWait(Admin), 0);
    }
}

// The success clears the stored count too. After it, one failure is counted, and the restart finds
// 1. Two more make 3, the next makes 4 (no wait), and the one after is the fifth, giving 1.
TEST_F(LoginThrottleTest, ASuccessStartsTheCountAgain)
{
    Fail(Admin, 6);
    EXPECT_GT(FThrottle->MsToWait(Admin), 0);
    FThrottle->Succeeded(Admin);
    EXPECT_EQ(FThrottle->MsToWait(Admin), 0);
    EXPECT_EQ(FThrottle->Failed(Admin), 0);
    Restart();
    Fail(Admin, 2);
    EXPECT_EQ(FThrottle->Failed(Admin), 0);
    EXPECT_EQ(FThrottle->Failed(Admin), 1);
}

// Seven failures give a 4 s wait. After 1500 ms and a restart, 2500 ms are left, and the next
// failure counts as the eighth: WaitAfter(8)=8.
TEST_F(LoginThrottleTest, ARestartKeepsTheCountAndTheWait)
{
    Fail(Admin, 7);
    FNow += 1500;
    Restart();
    EXPECT_EQ(FThrottle->MsToWait(Admin), 2500);
    EXPECT_EQ(FThrottle->Failed(Admin), 8);
}

TEST_F(LoginThrottleTest, EachAccountCountsItsOwnFailures)
{
    Fail(Admin, 6);
    EXPECT_EQ(FThrottle->MsToWait(QStringLiteral("张三")), 0);
    EXPECT_EQ(FThrottle->Failed(QStringLiteral("张三")), 0);
    FThrottle->Succeeded(QStringLiteral("张三"));
    // Admin's six failures give 2 s, and 张三's success does not clear them.
    EXPECT_EQ(FThrottle->MsToWait(Admin), 2000);
}

// Five failures give a 1000 ms wait. With the clock an hour earlier, the wait stays at 1000 ms
// instead of growing by the hour.
TEST_F(LoginThrottleTest, AClockSetBackWaitsNoLongerThanTheFailuresGave)
{
    Fail(Admin, 5);
    FNow -= 3'600'000;
    EXPECT_EQ(FThrottle->MsToWait(Admin), 1000);
}

// An older file has no table for the count: reading it works as before and writes nothing; the
// first failure makes the table, and the file still passes the start-up check.
TEST_F(LoginThrottleTest, AnOlderFileWithoutTheTableGetsItAtTheFirstFailure)
{
    EXPECT_EQ(FThrottle->MsToWait(Admin), 0);
    FThrottle->Succeeded(Admin);
    EXPECT_FALSE(TableExists());
    EXPECT_NO_THROW(PersonnelSchema::CheckDatabase(*FConnection));
    FThrottle->Failed(Admin);
    EXPECT_TRUE(TableExists());
    EXPECT_NO_THROW(PersonnelSchema::CheckDatabase(*FConnection));
    // One failure plus these four makes five, which the restart reads back from the new table as a
    // 1000 ms wait.
    Fail(Admin, 4);
    Restart();
    EXPECT_EQ(FThrottle->MsToWait(Admin), 1000);
}

// Two failures reach the file, and three more are counted only in memory: 5 in all, so 1000 ms,
// and the next is the sixth (2 s). After the success, the restart reads the two from the file:
// 2+2=4, so the next is the fifth and returns 1.
TEST_F(LoginThrottleTest, AFileThatCannotBeWrittenCountsInMemoryForThisRun)
{
    Fail(Admin, 2);
    RefuseWrites(*FConnection);
    Fail(Admin, 3);
    EXPECT_EQ(FThrottle->MsToWait(Admin), 1000);
    EXPECT_EQ(FThrottle->Failed(Admin), 2);
    FThrottle->Succeeded(Admin);
    // The file still holds the two failures it could keep.
    EXPECT_EQ(FThrottle->Failed(Admin), 0);
    Restart();
    Fail(Admin, 2);
    EXPECT_EQ(FThrottle->Failed(Admin), 1);
}
