// Benchmark of a login: the login window's "确定" with the right password until the main window
// shows (a login), the first login of an account that an older file holds in plain text (its check,
// hash and rewrite), and the check of a wrong password (what one guess costs).
#include "BestTime.h"
#include "DataAccess.h"
#include "Dialogs.h"
#include "GoalLine.h"
#include "NewDatabase.h"
#include "OperatorPasswords.h"
#include "StartUp.h"
#include "Unit1.h"
#include "Unit3.h"
#include "bsSkinBoxCtrls.h"
#include "bsSkinCtrls.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <sodium.h>

namespace {

const QString OldPassword = QStringLiteral("old-plain-1");

// Answers every dialog at once and remembers that one came: no login measured here shows one.
class TNoDialogs : public TDialogs {
public:
    TModalResult Show(const TDialogRequest& request) override
    {
        std::fprintf(stderr, "bench_login: unexpected message: %s\n", qPrintable(request.Text));
        Shown = true;
        return mrOk;
    }
    TModalResult RunModal(TModalForm&, const TDialogRequest& request) override { return Show(request); }
    bool Shown = false;
};

// Types password into the login window and presses "确定"; back to the login window afterwards.
void Login(const QString& account, const QString& password)
{
    Form1->cmbUserName->SetItemIndex(int(Form1->cmbUserName->Items().indexOf(account)));
    Form1->edtpassword->SetText(password);
    Form1->btnOKClick();
    if (Form3->isVisible())
        Form3->bsSkinSpeedButton7Click(); // 重新登录
}

void Exec(const QString& sql, const QVariantList& values)
{
    TConnection connection;
    connection.ConnectionString = QStringLiteral("Data Source=db.mdb");
    connection.Execute(sql, values);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (sodium_init() < 0)
        return 1;
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    const OperatorAccount admin = PersonnelSchema::CreateDatabase(QStringLiteral("db.mdb"));
    Exec(QStringLiteral("insert into 管理员(账号, 密码) values('old', :p)"), {OldPassword});
    TNoDialogs dialogs;
    SetDialogs(&dialogs);
    StartUp();

    const int runs = 7;
    const double login = MedianMs(runs, [&] { Login(admin.Name, admin.Password); });
    double first = 1e300;
    for (int i = 0; i < 3; ++i) {
        Exec(QStringLiteral("update 管理员 set 密码=:p where 账号='old'"), {OldPassword});
        first = std::min(first, MedianMs(1, [&] { Login(QStringLiteral("old"), OldPassword); }));
    }
    // A guess is the check alone: the window would go on to its message.
    TConnection connection;
    connection.ConnectionString = QStringLiteral("Data Source=db.mdb");
    bool refused = true;
    const double guess = MedianMs(runs, [&] {
        refused = refused &&
                  !OperatorPasswords::CheckLogin(connection, admin.Name, QStringLiteral("wrong")).isValid();
    });
    if (dialogs.Shown || !refused) {
        std::fprintf(stderr, "bench_login: a login did not go as it should\n");
        return 1;
    }
    std::printf("login with the right password, 确定 until the main window shows: %.1f ms (median of %d)\n",
                login, runs);
    std::printf("first login of a plain-text account, rewritten as its hash: %.1f ms (best of 3)\n", first);
    std::printf("check of a wrong password: %.1f ms (median of %d)\n", guess, runs);
    PrintGoal("bench_login", "login_ms", login, "<=", 500);
    PrintGoal("bench_login", "first_login_ms", first, "<=", 500);
    PrintGoal("bench_login", "guess_ms", guess, ">=", 50);
    ShutDown();
    return 0;
}
