// The first start without a database: the window that creates one in the data folder, and the
// login into what it created.
#include "ProgramFixture.h"

#include "DataAccess.h"
#include "DatabaseChoice.h"
#include "DatabaseTool.h"
#include "FirstRunWindow.h"
#include "StartUp.h"
#include "TestDatabase.h"
#include "Unit1.h"
#include "Unit3.h"
#include "bsSkinBoxCtrls.h"
#include "bsSkinCtrls.h"
#include "bsSkinData.h"
#include "bsSkinForm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {

// One parameter set: Name names the instance, Button points to the form member to click, and
// People is the number of people the new database must hold.
struct FirstRunChoice {
    const char* Name;
    TbsSkinButton* TFirstRunForm::*Button;
    int People;
};

class FirstRunTest : public ProgramTest, public ::testing::WithParamInterface<FirstRunChoice> {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The data folder does not exist yet; the form is given it to create.
        FDataFolder = FData.filePath(QStringLiteral("personnel-records"));
        FForm = std::make_unique<TFirstRunForm>(FDataFolder);
        FForm->Show();
    }
    void TearDown() override
    {
        // The form is destroyed before the base fixture tears down.
        FForm.reset();
        ProgramTest::TearDown();
    }

    QTemporaryDir FData;
    QString FDataFolder;
    std::unique_ptr<TFirstRunForm> FForm;
};

TEST_P(FirstRunTest, CreatesTheDatabaseInTheDataFolderAndTheLoginAcceptsItsAccount)
{
    EXPECT_EQ(FForm->Caption(), QStringLiteral("人事管理系统 - 新建数据库"));
    EXPECT_FALSE(FForm->bsSkinData1->Empty());
    EXPECT_NE(FForm->bsSkinForm1, nullptr);
    EXPECT_FALSE(FForm->edtPassword->isVisible());

    // Applies the member pointer to the form, which picks the empty or the demo button.
    Click((*FForm).*GetParam().Button);

    ASSERT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
    const QString file = DataFolderDatabase(FDataFolder);
    EXPECT_EQ(FForm->Database(), file);
    EXPECT_EQ(PeopleIn(file), GetParam().People);
    // The account and its password, shown this once, are what the login window takes.
    EXPECT_TRUE(FForm->edtPassword->isVisible());
    EXPECT_TRUE(FForm->btnLogin->isVisible());
    EXPECT_FALSE(FForm->btnEmpty->isVisible());
    // Keeps only the part after the full-width colon, so a caption of 账号：admin gives admin.
    const QString account = FForm->lblAccount->Caption().section(u'：', 1);
    const QString password = FForm->edtPassword->Text();
    ASSERT_FALSE(account.isEmpty());
    ASSERT_GE(password.size(), 6);

    TProgramOptions options;
    options.Database = FForm->Database();
    // The form is destroyed before StartUp opens the file it created.
    FForm.reset();
    ASSERT_TRUE(StartUp(options));
    FStarted = true;
    EXPECT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
    LogIn(account, password);
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_FALSE(Form1->isVisible());
}

// Instance names come from Name, giving Empty and DemoCompany.
INSTANTIATE_TEST_SUITE_P(, FirstRunTest,
                         ::testing::Values(FirstRunChoice{"Empty", &TFirstRunForm::btnEmpty, 0},
                                           FirstRunChoice{"DemoCompany", &TFirstRunForm::btnDemo,
                                                          DatabaseTool::DemoPeople}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A data folder that cannot be made (a file lies where it should be) is told, and the window still
// offers both choices.
TEST_F(ProgramTest, FirstRunTellsWhyItCouldNotCreateTheDatabase)
{
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("personnel-records"));
    {
        // An empty file is created at the folder's path and closed when this scope ends, so the
        // folder cannot be made there.
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    TFirstRunForm form(folder);
    form.Show();
    Click(form.btnEmpty);

    ASSERT_EQ(FDialogs.Shown().size(), 1u);
    EXPECT_TRUE(FDialogs.Shown()[0].Text.startsWith(QStringLiteral("新建数据库出错!\n")))
        << FDialogs.Shown()[0].Text.toStdString();
    // On failure no database path is set, and the result of the failed attempt is not shown.
    EXPECT_TRUE(form.Database().isEmpty());
    EXPECT_TRUE(form.btnEmpty->isVisible());
    EXPECT_TRUE(form.btnDemo->isVisible());
    EXPECT_FALSE(form.edtPassword->isVisible());
}

} // namespace
