// The program fixture: start, stop, database access and driving the real widgets.
#include "ProgramFixture.h"

#include "DataAccess.h"
#include "StartUp.h"
#include "TApplication.h"
#include "TForm.h"
#include "TestDatabase.h"
#include "Unit1.h"
#include "bsDBGridParts.h"
#include "bsDBGrids.h"
#include "bsSkinBoxCtrls.h"
#include "bsSkinCtrls.h"

#include <QApplication>
#include <QTest>

// Each test gets a fresh database and keeps the account made with it for LogIn; the program is not
// started here.
void ProgramTest::SetUp()
{
    ClearTestDatabase();
    FAdmin = PersonnelSchema::CreateDatabase(TestDatabase());
}

void ProgramTest::TearDown()
{
    // Stop returns at once when the test never called Start.
    Stop();
}

void ProgramTest::Start()
{
    TProgramOptions options;
    options.Database = TestDatabase();
    StartUp(options);
    FStarted = true;
}

void ProgramTest::Stop()
{
    if (!FStarted)
        return;
    ShutDown();
    FStarted = false;
}

void ProgramTest::Restart()
{
    Stop();
    Start();
}

void ProgramTest::Exec(const QString& sql, const QVariantList& values)
{
    TConnection connection;
    connection.ConnectionString = TestConnectionString();
    connection.Execute(sql, values);
}

// The table must have an ID column; RowCount counts its values.
QVariantList ProgramTest::Column(const QString& table, const QString& column)
{
    TConnection connection;
    connection.ConnectionString = TestConnectionString();
    TQuery query;
    query.Connection = &connection;
    // A server lists rows in no particular order without being asked for one.
    query.SetSQL(QStringLiteral("select * from %1 order by ID").arg(table));
    query.Open();
    QVariantList values;
    for (query.First(); !query.Eof(); query.Next())
        values.append(query.FieldByName(column)->Value());
    return values;
}

int ProgramTest::RowCount(const QString& table)
{
    return int(Column(table, QStringLiteral("ID")).size());
}

// A local database takes a trigger whose body raises the abort itself, while a server needs a
// plpgsql function that the trigger calls.
void ProgramTest::RefuseInserts(const QString& table)
{
    if (!TestsOnServer()) {
        Exec(QStringLiteral(
                 "create trigger refuse before insert on %1 begin select raise(abort, 'refused'); end")
                 .arg(table));
        return;
    }
    Exec(QStringLiteral("create or replace function refuse() returns trigger language plpgsql as "
                        "$$ begin raise exception 'refused'; end $$"));
    Exec(QStringLiteral("create trigger refuse before insert on %1 for each row execute function refuse()")
             .arg(table));
}

void ProgramTest::Activate(TForm* form)
{
    form->Show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
}

void ProgramTest::Click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
    FinishTurn();
}

// ASCII letters and digits get their key code, the upper-case code Qt uses for letter keys, so 'a'
// sends Qt::Key_A; any other character, such as '张', goes as Key_unknown with the character as the
// event's text.
void ProgramTest::TypeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        const bool latin = c.unicode() < 0x80 && c.isLetterOrNumber();
        const Qt::Key key = latin ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

void ProgramTest::TypeInto(QWidget* edit, const QString& text)
{
    // The click and the explicit focus make the edit the focus widget; End puts the caret after
    // the text already there.
    Click(edit);
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_End);
    TypeText(edit, text);
    FinishTurn();
}

void ProgramTest::ReplaceText(QWidget* edit, const QString& text)
{
    Click(edit);
    edit->setFocus(Qt::MouseFocusReason);
    // Ctrl+A selects the whole text so the typed text replaces it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    TypeText(edit, text);
    FinishTurn();
}

void ProgramTest::LogIn(const QString& account, const QString& password)
{
    Activate(Form1);
    // The account's place in the login list; -1 fails the test.
    const int index = int(Form1->cmbUserName->Items().indexOf(account));
    ASSERT_GE(index, 0) << account.toStdString();
    Form1->cmbUserName->SetItemIndex(index);
    // The field is emptied first because TypeInto types after what is already there.
    Form1->edtpassword->SetText(QString());
    TypeInto(Form1->edtpassword, password);
    Click(Form1->btnOK);
}

void ProgramTest::ClickCell(TbsSkinDBGrid* grid, int row, int column)
{
    const QRect cell = grid->DataCellRect(row, column);
    // An invalid rectangle means the cell is not on screen.
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, cell.center());
    FinishTurn();
}

void ProgramTest::KeyOnGrid(TbsSkinDBGrid* grid, int key, Qt::KeyboardModifiers modifiers)
{
    // While the grid is editing a cell, keys go to the in-place editor; otherwise to the grid
    // itself.
    QWidget* target =
        grid->EditorMode() ? static_cast<QWidget*>(grid->InplaceEditor()) : static_cast<QWidget*>(grid);
    QTest::keyClick(target, Qt::Key(key), modifiers);
    FinishTurn();
}

void ProgramTest::FinishTurn()
{
    // Only posted MetaCall events are delivered, the queued slot and method calls, so paint and
    // other posted events stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}
