// The query's operations: opening, parameters, moving, fields, editing, posting, deleting, closing.
#include "DataSetFixture.h"

#include <functional>

namespace {

// The column most tests read and write.
const QString Name = QStringLiteral("姓名");

// Goes through FieldByName, so an unknown field name throws EDatabaseError here instead of
// returning null.
QString Text(TQuery& q, const QString& field)
{
    return q.FieldByName(field)->AsString();
}

} // namespace

// Open reads every row at once and makes the first row current, so both RecNo 1 and Bof hold
// straight away.
TEST_F(DataSetTest, OpenMakesTheFirstRowCurrentAndReadsAllRows)
{
    OpenPeople();
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.RecNo(), 1);
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(Text(q, Name), QStringLiteral("张三"));
    EXPECT_EQ(QueryNames(), (QStringList{"张三", "李四", "王五"}));
}

// With no rows, RecNo is 0 and Bof and Eof both hold. The fields still exist, taken from the
// statement's columns, and read as null, as empty text and as 0. Next on an empty result stays at
// Eof without raising.
TEST_F(DataSetTest, OpenWithNothingMatchingHasNoRowAndEmptyFields)
{
    OpenPeople(QStringLiteral("select * from 人员 where 部门=99"));
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_EQ(q.RecNo(), 0);
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.Bof());
    EXPECT_TRUE(q.FieldByName(Name)->IsNull());
    EXPECT_EQ(Text(q, Name), QString());
    EXPECT_EQ(q.FieldByName(QStringLiteral("部门"))->AsInteger(), 0);
    q.Next();
    EXPECT_TRUE(q.Eof());
}

TEST_F(DataSetTest, ParametersAreBoundAsTextAndNeverSpliced)
{
    struct Case {
        const char* name;
        QString sql;
        QString value;
        QStringList expected;
    };
    // Each value is bound as one whole piece of text. 人员id holds text, so "3" finds 王五 while "03"
    // finds nothing. The quote trick is compared as a name and matches none. A name used twice
    // counts as one parameter and fills both places: "2" matches 李四 through 人员id. A colon inside a
    // quoted literal starts no parameter.
    const std::vector<Case> cases = {
        {"plain text", "select * from 人员 where 姓名=:name", "李四", {"李四"}},
        {"text key compared as text", "select * from 人员 where 人员id=:key", "3", {"王五"}},
        {"leading zero is other text", "select * from 人员 where 人员id=:key", "03", {}},
        {"quote trick finds nothing", "select * from 人员 where 姓名=:name", "' or '1'='1", {}},
        {"CJK parameter name", "select * from 人员 where 姓名=:姓名", "张三", {"张三"}},
        {"same name twice", "select * from 人员 where 姓名=:n or 人员id=:n", "2", {"李四"}},
        {"colon in a literal is no parameter",
         "select * from 人员 where 姓名<>':x' and 姓名=:x",
         "王五",
         {"王五"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        q.SetSQL(c.sql);
        // Stops at the first case whose statement does not come to exactly one parameter.
        ASSERT_EQ(q.ParamCount(), 1);
        q.Params(0)->Value = c.value;
        q.Open();
        EXPECT_EQ(QueryNames(), c.expected);
        // Closing between cases lets the next SetSQL start from an inactive query.
        q.Close();
    }
}

// A value set under :Dept is kept by SetSQL for :DEPT, because names are matched without regard to
// case. With 部门 2 only 王五 is found.
TEST_F(DataSetTest, ParamByNameIgnoresCaseAndValuesSurviveANewStatement)
{
    q.SetSQL(QStringLiteral("select * from 人员 where 部门=:Dept"));
    q.ParamByName(QStringLiteral("dept"))->Value = 2;
    q.SetSQL(QStringLiteral("select * from 人员 where 部门=:DEPT order by ID"));
    q.Open();
    EXPECT_EQ(QueryNames(), QStringList{"王五"});
    // ParamByName throws for an unknown name, while FindParam answers nullptr.
    EXPECT_THROW(q.ParamByName(QStringLiteral("other")), EDatabaseError);
    EXPECT_EQ(q.FindParam(QStringLiteral("other")), nullptr);
}

TEST_F(DataSetTest, WalkingVisitsEveryRowInOrderAndStopsAtBothEnds)
{
    OpenPeople();
    QStringList walked;
    for (q.First(); !q.Eof(); q.Next())
        walked.append(Text(q, Name));
    EXPECT_EQ(walked, (QStringList{"张三", "李四", "王五"}));
    EXPECT_EQ(q.RecNo(), 3); // Eof leaves the last row current

    // Last makes the last row current and also sets Eof.
    q.Last();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(Text(q, Name), QStringLiteral("王五"));
    q.Prior();
    EXPECT_FALSE(q.Eof());
    // From row 2 only one row lies behind, so MoveBy answers the distance actually moved, -1, and
    // sets Bof.
    EXPECT_EQ(q.MoveBy(-5), -1);
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecNo(), 1);
    // From row 1 only two rows lie ahead, so MoveBy(5) answers 2 and sets Eof.
    EXPECT_EQ(q.MoveBy(5), 2);
    EXPECT_TRUE(q.Eof());
    q.SetRecNo(2);
    EXPECT_EQ(Text(q, Name), QStringLiteral("李四"));
}

// Field names are matched without regard to case, and every spelling returns the same field
// object. The key column ID is read-only, while 姓名 can be written.
TEST_F(DataSetTest, FieldsAreFoundByNameIgnoringCase)
{
    OpenPeople();
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("id"))->AsInteger(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Id")), q.FieldByName(QStringLiteral("ID")));
    EXPECT_EQ(q.FieldByName(QStringLiteral("人员ID"))->AsString(), QStringLiteral("2"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("部门"))->AsInteger(), 1);
    EXPECT_EQ(q.FieldCount(), 4);
    EXPECT_EQ(q.Fields(1)->FieldName(), Name);
    EXPECT_EQ(q.FindField(QStringLiteral("无此列")), nullptr);
    EXPECT_THROW(q.FieldByName(QStringLiteral("无此列")), EDatabaseError);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("ID"))->ReadOnly());
    EXPECT_FALSE(q.FieldByName(Name)->ReadOnly());
}

// Setting fields only marks the row as Modified. The file changes when Post runs, and the current
// row stays at 2.
TEST_F(DataSetTest, EditAndPostWriteTheRowToTheFileAtOnce)
{
    OpenPeople();
    q.Next();
    q.Edit();
    EXPECT_EQ(q.State(), dsEdit);
    q.FieldByName(Name)->SetAsString(QStringLiteral("李四四"));
    q.FieldByName(QStringLiteral("部门"))->SetAsInteger(7);
    EXPECT_TRUE(q.Modified());
    EXPECT_EQ(FileNames(), (QStringList{"张三", "李四", "王五"})); // nothing written before Post
    q.Post();
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(FileNames(), (QStringList{"张三", "李四四", "王五"}));
    EXPECT_EQ(FileColumn(QStringLiteral("部门")), (QStringList{"1", "7", "2"}));
    EXPECT_EQ(q.RecNo(), 2);
}

// A field written while browsing switches the query into dsEdit, so Post then writes it.
TEST_F(DataSetTest, WritingAFieldWhileBrowsingEntersEditState)
{
    OpenPeople();
    q.FieldByName(Name)->SetAsString(QStringLiteral("赵六"));
    EXPECT_EQ(q.State(), dsEdit);
    q.Post();
    EXPECT_EQ(FileNames().first(), QStringLiteral("赵六"));
}

TEST_F(DataSetTest, MovingPostsAChangedRowFirst)
{
    struct Case {
        const char* name;
        std::function<void(TQuery&)> move;
    };
    // Every kind of move posts the pending edit of row 2 before it leaves the row. The counter
    // gives each case a name that no earlier case wrote, and OpenPeople rereads the file for each
    // case.
    const std::vector<Case> cases = {
        {"Next", [](TQuery& q) { q.Next(); }},       {"Prior", [](TQuery& q) { q.Prior(); }},
        {"First", [](TQuery& q) { q.First(); }},     {"Last", [](TQuery& q) { q.Last(); }},
        {"MoveBy", [](TQuery& q) { q.MoveBy(-1); }}, {"SetRecNo", [](TQuery& q) { q.SetRecNo(3); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPeople();
        q.Next();
        const QString name = QStringLiteral("改名%1").arg(++n);
        q.Edit();
        q.FieldByName(Name)->SetAsString(name);
        c.move(q);
        EXPECT_EQ(q.State(), dsBrowse);
        EXPECT_EQ(FileNames().at(1), name);
        q.Close();
    }
}

// Append counts the new row at once (4 rows). Moving off it while no field is set drops it instead
// of inserting an empty row.
TEST_F(DataSetTest, MovingOffAnUntouchedNewRowDropsIt)
{
    OpenPeople();
    q.Append();
    EXPECT_EQ(q.RecordCount(), 4);
    q.Prior();
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(FileNames().size(), 3);
}

TEST_F(DataSetTest, EditWithNoRowsStartsANewRowWhichPostInserts)
{
    // The parameter gets its value only after the first open. The second open runs with 部门 5 and
    // finds no row, which is what Edit needs here.
    OpenPeople(QStringLiteral("select * from 人员 where 部门=:d"));
    q.Close();
    q.ParamByName(QStringLiteral("d"))->Value = 5;
    q.Open();
    ASSERT_EQ(q.RecordCount(), 0);
    // With no row to edit, Edit starts a new row and the state is dsInsert.
    q.Edit();
    EXPECT_EQ(q.State(), dsInsert);
    q.FieldByName(QStringLiteral("部门"))->SetAsInteger(5);
    q.Post();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), 4); // read back with its new key
    EXPECT_EQ(FileColumn(QStringLiteral("部门")), (QStringList{"1", "1", "2", "5"}));
}

// Although Insert is called on row 1, the new row is placed at RecNo 4, the end. It is still last
// after the file is read again, with key 4.
TEST_F(DataSetTest, ANewRowIsPostedAsTheLastRowOfTheTable)
{
    OpenPeople();
    q.First();
    q.Insert();
    EXPECT_EQ(q.RecNo(), 4);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("ID"))->IsNull());
    q.FieldByName(Name)->SetAsString(QStringLiteral("新人"));
    q.Post();
    q.Close();
    q.Open();
    q.Last();
    EXPECT_EQ(Text(q, Name), QStringLiteral("新人"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), 4);
}

// Posting a new row with no field set still inserts it, and its name reads back as empty text.
TEST_F(DataSetTest, PostingANewRowWithNothingSetInsertsAnEmptyRow)
{
    OpenPeople();
    q.Append();
    q.Post();
    EXPECT_EQ(FileNames(), (QStringList{"张三", "李四", "王五", ""}));
}

// Cancel on an edited row restores the values that were read. Cancel on a new row removes it and
// returns to the row that was current before Append.
TEST_F(DataSetTest, CancelRestoresTheRowOrDropsTheNewOne)
{
    OpenPeople();
    q.Next();
    q.FieldByName(Name)->SetAsString(QStringLiteral("错"));
    q.Cancel();
    EXPECT_EQ(Text(q, Name), QStringLiteral("李四"));
    q.Append();
    q.FieldByName(Name)->SetAsString(QStringLiteral("错"));
    q.Cancel();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(Text(q, Name), QStringLiteral("李四")); // back where it was before the new row
    EXPECT_EQ(FileNames(), (QStringList{"张三", "李四", "王五"}));
}

// After a delete the next row becomes current. When the deleted row was the last one, the row
// before it becomes current instead. Deleting the only row leaves no row and sets Eof.
TEST_F(DataSetTest, DeleteRemovesTheCurrentRowFromTheFileAtOnce)
{
    OpenPeople();
    q.Next();
    q.Delete();
    EXPECT_EQ(FileNames(), (QStringList{"张三", "王五"}));
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(Text(q, Name), QStringLiteral("王五"));
    q.Delete(); // the last row: the row before it becomes current
    EXPECT_EQ(Text(q, Name), QStringLiteral("张三"));
    q.Delete();
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(FileNames().isEmpty());
}

TEST_F(DataSetTest, OperationsThatNeedARowOrAnOpenQueryFail)
{
    struct Case {
        const char* name;
        bool open;
        std::function<void(TQuery&)> action;
    };
    // The open case runs a statement that finds no row, so Delete has nothing to remove. The other
    // cases never open the query. Every case must throw EDatabaseError, and none may change the
    // file.
    const std::vector<Case> cases = {
        {"delete with no row", true, [](TQuery& q) { q.Delete(); }},
        {"delete when closed", false, [](TQuery& q) { q.Delete(); }},
        {"edit when closed", false, [](TQuery& q) { q.Edit(); }},
        {"next when closed", false, [](TQuery& q) { q.Next(); }},
        {"post when closed", false, [](TQuery& q) { q.Post(); }},
        {"field when closed", false, [](TQuery& q) { q.FieldByName(QStringLiteral("姓名")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        q.SetSQL(QStringLiteral("select * from 人员 where 部门=99"));
        if (c.open)
            q.Open();
        EXPECT_THROW(c.action(q), EDatabaseError);
    }
    EXPECT_EQ(FileNames().size(), 3);
}

// ExecSQL answers the rows affected. A second call reruns the same statement, so 人员id 9 is
// inserted twice. The delete of id 1 then removes the first person, leaving 2, 3, 9, 9.
TEST_F(DataSetTest, ExecSqlRunsInsertAndDeleteStatements)
{
    q.SetSQL(QStringLiteral("insert into 人员(人员ID) values(:key)"));
    q.ParamByName(QStringLiteral("key"))->Value = QStringLiteral("9");
    EXPECT_EQ(q.ExecSQL(), 1);
    EXPECT_EQ(q.ExecSQL(), 1); // the prepared statement runs again
    q.SetSQL(QStringLiteral("delete from 人员 where id=:id"));
    q.ParamByName(QStringLiteral("id"))->Value = 1;
    EXPECT_EQ(q.ExecSQL(), 1);
    EXPECT_EQ(FileColumn(QStringLiteral("人员id")), (QStringList{"2", "3", "9", "9"}));

    // The connection runs one statement with its values in parameter order.
    EXPECT_EQ(connection.Execute(QStringLiteral("update 人员 set 姓名=:n where 人员id=:k or 部门=:k"),
                                 {QStringLiteral("九"), QStringLiteral("9")}),
              2);
    // The two values fill :n and :k, and :k is used twice. The update matches the two rows whose
    // 人员id is 9, and no row has 部门 9, so it answers 2.
    EXPECT_EQ(FileNames().mid(2), (QStringList{"九", "九"}));
    // With no value for :id the statement is refused and nothing is deleted.
    EXPECT_THROW(connection.Execute(QStringLiteral("delete from 人员 where ID=:id")), EDatabaseError);
    EXPECT_EQ(FileNames().size(), 4);
}

// Close drops both an edited row and a new row that were never posted; the query becomes inactive
// and the file keeps its three names.
TEST_F(DataSetTest, CloseDropsAChangeNotYetPosted)
{
    for (bool newRow : {false, true}) {
        SCOPED_TRACE(newRow ? "new row" : "edited row");
        OpenPeople();
        if (newRow)
            q.Append();
        q.FieldByName(Name)->SetAsString(QStringLiteral("未保存"));
        q.Close();
        EXPECT_FALSE(q.Active());
        EXPECT_EQ(q.State(), dsInactive);
        EXPECT_EQ(FileNames(), (QStringList{"张三", "李四", "王五"}));
    }
}

TEST_F(DataSetTest, StatementsTheEngineRejectsRaiseItsText)
{
    struct Case {
        const char* name;
        QString sql;
        bool open;
        QString engineText;
    };
    // Message carries the engine's own text unchanged, whether Open or ExecSQL fails.
    const std::vector<Case> cases = {
        {"missing table", "select * from 无此表", true, "no such table: 无此表"},
        {"syntax", "selec * from 人员", true, "near \"selec\": syntax error"},
        {"execute", "delete from 无此表 where id=1", false, "no such table: 无此表"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        q.SetSQL(c.sql);
        try {
            // ExecSQL's count is cast to void so that both branches of the conditional have the
            // same type.
            c.open ? q.Open() : void(q.ExecSQL());
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.engineText);
        }
        // A failed statement leaves the query inactive.
        EXPECT_FALSE(q.Active());
    }
}

// The unique index makes renaming 张三 to 李四 a duplicate, and the engine refuses it. The row stays
// in dsEdit with the file unchanged, so the user can correct it and post again.
TEST_F(DataSetTest, APostTheEngineRefusesKeepsTheRowInEditState)
{
    Exec(QStringLiteral("create unique index 唯一姓名 on 人员(姓名)"));
    OpenPeople();
    q.FieldByName(Name)->SetAsString(QStringLiteral("李四"));
    try {
        q.Post();
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        // Each engine says it in its own words.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("UNIQUE constraint failed")) ||
                    e.Message().contains(QStringLiteral("duplicate key value violates unique constraint")))
            << e.what();
    }
    EXPECT_EQ(q.State(), dsEdit);
    EXPECT_EQ(FileNames(), (QStringList{"张三", "李四", "王五"}));
}

// The row is deleted by another statement after it was read. Post throws instead of updating
// nothing and reporting success.
TEST_F(DataSetTest, UpdatingARowSomeoneElseDeletedFailsInsteadOfReportingSuccess)
{
    OpenPeople();
    Exec(QStringLiteral("delete from 人员 where ID=1"));
    q.FieldByName(Name)->SetAsString(QStringLiteral("幽灵"));
    EXPECT_THROW(q.Post(), EDatabaseError);
    EXPECT_EQ(FileNames(), (QStringList{"李四", "王五"}));
    // Nothing to read instead: the change stays, being edited, for the user to see.
    EXPECT_EQ(q.State(), dsEdit);
    EXPECT_EQ(Text(q, Name), QStringLiteral("幽灵"));
}

// The text of a post refused because the row changed in the file after it was read.
const QString RowChangedMessage = QStringLiteral(
    "Row cannot be located for updating. Some values may have been changed since it was last read.");

// Two programs on one file: each reads the first person, the other program posts its change
// first, then ours posts. Ours is refused exactly when the other changed a column ours changes,
// null counting as a value like any other; refused or not, the row then shows what the file holds.
TEST_F(DataSetTest, APostDoesNotOverwriteAChangeAnotherProgramMadeToTheSameColumn)
{
    const QString Dept = QStringLiteral("部门");
    const QString Key = QStringLiteral("人员id");
    struct Case {
        const char* name;
        QString initialDept; // empty: null
        QString otherColumn;
        QString otherValue; // empty: null
        QString ourColumn;
        QString ourValue;
        bool refused;
        QString expectedInFile; // of our column, afterwards
    };
    // A post is refused only when the other program changed a column that ours also changed, and
    // the value is compared with the one ours read. Writing back the same value counts as no
    // change. Null is compared like any value: null to 5 is refused, and 1 to null is refused. For
    // 部门, empty text is written as null.
    const std::vector<Case> cases = {
        {"same column", "1", Name, "甲", Name, "乙", true, "甲"},
        {"another column", "1", Key, "9", Name, "乙", false, "乙"},
        {"null column nobody touched", "", Key, "9", Dept, "7", false, "7"},
        {"null column the other filled", "", Dept, "5", Dept, "7", true, "5"},
        {"column the other emptied", "1", Dept, "", Dept, "7", true, ""},
        {"the other wrote the value it had", "1", Name, "张三", Name, "乙", false, "乙"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the first person before each case, since earlier cases changed the row. An empty
        // initialDept becomes null.
        Exec(QStringLiteral("update 人员 set 姓名='张三', 人员id='1', 部门=%1 where ID=1")
                 .arg(c.initialDept.isEmpty() ? QStringLiteral("null") : c.initialDept));
        OpenPeople();

        // A separate connection and query stand for the other program. It reads the same first row
        // and posts its change before ours does.
        TConnection otherConnection;
        otherConnection.ConnectionString = DataSetConnectionString();
        TQuery other;
        other.Connection = &otherConnection;
        other.SetSQL(QStringLiteral("select * from 人员"));
        other.Open();
        other.FieldByName(c.otherColumn)->SetAsString(c.otherValue);
        other.Post();

        q.FieldByName(c.ourColumn)->SetAsString(c.ourValue);
        if (c.refused) {
            try {
                q.Post();
                ADD_FAILURE() << "no error";
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.Message(), RowChangedMessage);
            }
        } else {
            q.Post();
        }
        // Refused or not, the query returns to dsBrowse. This differs from a post the engine
        // itself refuses, which stays in dsEdit.
        EXPECT_EQ(q.State(), dsBrowse);
        EXPECT_EQ(FileColumn(c.ourColumn).first(), c.expectedInFile);
        if (c.otherColumn != c.ourColumn) {
            EXPECT_EQ(FileColumn(c.otherColumn).first(), c.otherValue);
        }
        // All three of our fields show what the file now holds, so a refused post rereads the row.
        for (const QString& column : {Name, Key, Dept})
            EXPECT_EQ(Text(q, column), FileColumn(column).first()) << qPrintable(column);
        q.Close();
    }
}

// After the refusal the row holds the other program's 甲. Setting 乙 again is then compared with the
// value just read, so the second post goes through.
TEST_F(DataSetTest, ARefusedPostCanBeRedoneOnTheValuesReadAgain)
{
    OpenPeople();
    TConnection otherConnection;
    otherConnection.ConnectionString = DataSetConnectionString();
    otherConnection.Execute(QStringLiteral("update 人员 set 姓名='甲' where ID=1"));
    q.FieldByName(Name)->SetAsString(QStringLiteral("乙"));
    EXPECT_THROW(q.Post(), EDatabaseError);
    EXPECT_EQ(Text(q, Name), QStringLiteral("甲"));
    q.FieldByName(Name)->SetAsString(QStringLiteral("乙")); // now knowingly over the other's value
    q.Post();
    EXPECT_EQ(FileNames(), (QStringList{"乙", "李四", "王五"}));
}

// Quotes, backslashes and statement text are written through Append and Post into both 姓名 and
// 人员id. The first row is also renamed through the update path. Each value then serves as a lookup
// parameter and must find exactly its own row.
TEST_F(DataSetTest, AwkwardTextGoesThroughBoundParametersUnchanged)
{
    const QStringList values = {
        QStringLiteral("O'Brien"),
        QStringLiteral("C:\\temp\\x"),
        QStringLiteral("张'三\\\"; drop table 人员; --"),
        QStringLiteral("'); delete from 人员; --"),
        QStringLiteral("  前后空格  "),
    };
    OpenPeople();
    for (const QString& value : values) {
        q.Append();
        q.FieldByName(Name)->SetAsString(value);
        q.FieldByName(QStringLiteral("人员id"))->SetAsString(value);
        q.Post();
    }
    q.First();
    q.FieldByName(Name)->SetAsString(values.first()); // the update path as well
    q.Post();
    // The first row now carries the first value, and the five values follow as rows 4 to 8.
    const QStringList expected = QStringList{values.first(), "李四", "王五"} + values;
    EXPECT_EQ(FileNames(), expected);
    EXPECT_EQ(FileColumn(QStringLiteral("人员id")).mid(3), values);

    q.Close();
    q.SetSQL(QStringLiteral("select * from 人员 where 人员id=:key"));
    for (const QString& value : values) {
        q.ParamByName(QStringLiteral("key"))->Value = value;
        q.Open();
        EXPECT_EQ(QueryNames(), QStringList{value});
        q.Close();
    }
}

// Text written to the integer field 部门 is trimmed before it is converted, so " 12 " gives 12. Text
// that is not a number raises EConvertError. Empty text gives null, and it is stored as a real
// null, not as empty text.
TEST_F(DataSetTest, NumericFieldsConvertTextAndRefuseWhatIsNoNumber)
{
    OpenPeople();
    TField* dept = q.FieldByName(QStringLiteral("部门"));
    EXPECT_EQ(dept->DataType(), ftInteger);
    dept->SetAsString(QStringLiteral(" 12 "));
    EXPECT_EQ(dept->AsInteger(), 12);
    EXPECT_THROW(dept->SetAsString(QStringLiteral("十二")), EConvertError);
    dept->SetAsString(QString());
    EXPECT_TRUE(dept->IsNull());
    q.Post();
    EXPECT_EQ(FileColumn(QStringLiteral("部门")).first(), QString());
    EXPECT_EQ(FileColumn(QStringLiteral("typeof(部门)")).first(), QStringLiteral("null"));

    TField* text = q.FieldByName(QStringLiteral("人员id"));
    // No Edit is called: writing the field enters edit state again after the previous Post. The
    // column holds text, so 12 is stored as the text "12".
    text->SetAsInteger(12); // a text column keeps the decimal digits as text
    q.Post();
    EXPECT_EQ(FileColumn(QStringLiteral("typeof(人员id)")).first(), QStringLiteral("text"));
    EXPECT_EQ(text->AsString(), QStringLiteral("12"));
}

// Writing the key column throws and leaves the query in dsBrowse. Each of the three results below
// is refused for Edit, for a field write and for Append.
TEST_F(DataSetTest, TheKeyAndReadOnlyResultsCannotBeWritten)
{
    OpenPeople();
    EXPECT_TRUE(q.CanModify());
    EXPECT_THROW(q.FieldByName(QStringLiteral("id"))->SetAsInteger(9), EDatabaseError);
    EXPECT_EQ(q.State(), dsBrowse);
    q.Close();

    for (const char* sql : {"select 姓名, 部门 from 人员", "select count(*) as n from 人员",
                            "select * from 人员 a, 人员 b where a.ID=b.ID"}) {
        SCOPED_TRACE(sql);
        OpenPeople(QString::fromUtf8(sql));
        EXPECT_FALSE(q.CanModify());
        EXPECT_THROW(q.Edit(), EDatabaseError);
        EXPECT_THROW(q.Fields(0)->SetValue(QStringLiteral("x")), EDatabaseError);
        EXPECT_THROW(q.Append(), EDatabaseError);
        q.Close();
    }
}

// Each record call returns a handler that adds its name to events. The expected order shows that
// Open raises no AfterScroll, that Next posts the pending edit before it scrolls, and that Delete
// scrolls to the new current row.
TEST_F(DataSetTest, EventsRunAroundTheOperations)
{
    QStringList events;
    auto record = [&](const char* name) { return [&events, name](TQuery*) { events.append(name); }; };
    q.AfterOpen = record("AfterOpen");
    q.AfterScroll = record("AfterScroll");
    q.AfterEdit = record("AfterEdit");
    q.BeforePost = record("BeforePost");
    q.AfterPost = record("AfterPost");
    q.BeforeDelete = record("BeforeDelete");
    q.AfterDelete = record("AfterDelete");
    q.BeforeClose = record("BeforeClose");
    q.AfterClose = record("AfterClose");
    OpenPeople();
    q.Edit();
    q.FieldByName(Name)->SetAsString(QStringLiteral("甲"));
    q.Next();
    q.Delete();
    q.Close();
    EXPECT_EQ(events,
              (QStringList{"AfterOpen", "AfterEdit", "BeforePost", "AfterPost", "AfterScroll", "BeforeDelete",
                           "AfterDelete", "AfterScroll", "BeforeClose", "AfterClose"}));
}

// The insert gets key 4. A row inserted afterwards by another statement does not change what the
// query reports.
TEST_F(DataSetTest, AnInsertTellsItsKeyAndLocateFindsThatRowWhereverItLies)
{
    q.SetSQL(QStringLiteral("insert into 人员(人员ID) values(:key)"));
    q.ParamByName(QStringLiteral("key"))->Value = QStringLiteral("9");
    q.ExecSQL();
    const QVariant ours = q.LastInsertId();
    EXPECT_EQ(ours.toInt(), 4);
    Exec(QStringLiteral("insert into 人员 (姓名) values ('别人')")); // someone else's row comes after ours

    OpenPeople();
    // Locate finds the row by the key that was reported, here at RecNo 4. A failed Locate leaves
    // the current row where it was.
    ASSERT_TRUE(q.Locate(QStringLiteral("id"), ours));
    EXPECT_EQ(q.RecNo(), 4);
    EXPECT_EQ(Text(q, QStringLiteral("人员id")), QStringLiteral("9"));
    EXPECT_FALSE(q.Locate(QStringLiteral("ID"), 99));
    EXPECT_EQ(q.RecNo(), 4);

    q.SetSQL(QStringLiteral("delete from 人员 where id=:id"));
    q.ParamByName(QStringLiteral("id"))->Value = 1;
    q.ExecSQL();
    // After a delete the query reports no inserted key.
    EXPECT_TRUE(q.LastInsertId().isNull());
}

TEST_F(DataSetTest, TheSameStringFindsTheRightFieldWhateverItHeldBeforeAndAcrossOpens)
{
    // Lookups by one string again and again are answered from where its characters lie: a string
    // whose characters change in place, or a statement with other columns, must not keep the old
    // answer.
    Exec(QStringLiteral("create table 别名 (甲 TEXT, 姓名 TEXT)"));
    Exec(QStringLiteral("insert into 别名 values ('a', '钱七')"));
    QString name = QStringLiteral("姓名");
    // The reserved room lets the replace below change the characters in place, as the ASSERT
    // checks.
    name.reserve(8); // room to change in place
    OpenPeople();
    EXPECT_EQ(q.FieldByName(name)->Index(), 1);
    EXPECT_EQ(q.FieldByName(name)->AsString(), QStringLiteral("张三"));
    const QChar* characters = name.constData();
    name.replace(0, 2, QStringLiteral("部门"));
    ASSERT_EQ(name.constData(), characters);
    EXPECT_EQ(q.FieldByName(name)->Index(), 2);
    // This name differs from the column only in case.
    name = QStringLiteral("人员ID"); // found by case only: never remembered
    EXPECT_EQ(q.FieldByName(name)->Index(), 3);
    EXPECT_EQ(q.FieldByName(name)->Index(), 3);
    q.Close();
    // The new statement has two columns spelled id and ID and lacks 部门. An answer carried over
    // from the earlier statement would give wrong indexes here.
    OpenPeople(QStringLiteral("select 甲, 5 as id, 'x' as ID, 姓名 from 别名"));
    const QString upper = QStringLiteral("ID");
    for (int twice = 0; twice < 2; ++twice) {
        SCOPED_TRACE(twice);
        // Both spellings find index 1, the first column that matches, even when the exact name of
        // column 2 is asked for.
        EXPECT_EQ(q.FieldByName(upper)->Index(), 1); // the first column whose name matches
        EXPECT_EQ(q.FieldByName(q.Fields(2)->FieldName())->Index(), 1);
        EXPECT_EQ(q.FieldByName(Name)->Index(), 3);
        EXPECT_EQ(q.FieldByName(Name)->AsString(), QStringLiteral("钱七"));
        EXPECT_EQ(q.FindField(QStringLiteral("部门")), nullptr);
    }
}

TEST_F(DataSetTest, EveryKindOfCellReadsTheSameAfterAnEditAPostAndOpeningAgain)
{
    // One table with a column of each kind, so that reads, posts and reopens can be compared cell
    // by cell.
    Exec(QStringLiteral("create table 样本 (ID INTEGER PRIMARY KEY, 备注 TEXT, 整数 INTEGER, 实数 REAL, "
                        "块 BLOB)"));
    struct Case {
        const char* name;
        QString insertedText; // SQL of the 备注 value
    };
    // Texts the compact cells keep as bytes or share, decoded when read.
    const std::vector<Case> cases = {
        {"null", "null"},
        {"empty", "''"},
        {"ASCII longer than eight", "'abcdefghijklmnopqrstuvwxyz 0123456789'"},
        {"Chinese", "'中华人民共和国北京市'"},
        {"Chinese between ASCII", "'No.5 号楼 Room 3'"},
        {"two-byte letters", "'Ñandú café'"},
        {"four-byte character", "'𠀀字𝄞'"},
        {"byte order mark", "char(65279) || 'x'"},
        {"invalid bytes", "cast(x'41ff42c3' as text)"},
        {"cut-off character", "cast(x'e4b8' as text)"},
        {"encoded surrogate", "cast(x'eda080' as text)"},
        {"too long a form", "cast(x'c0afe080af' as text)"},
        {"nul inside", "'a' || char(0) || 'b'"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Odd rows get a null 整数, and even rows get i times a billion; i = 4 gives 4000000000,
        // which is beyond 32 bits. 实数 is null when i is a multiple of 3 and 2.5 otherwise.
        Exec(QStringLiteral("insert into 样本 values (%1, %2, %3, %4, x'00ff')")
                 .arg(i + 1)
                 .arg(cases[i].insertedText)
                 .arg(i % 2 ? QStringLiteral("null") : QString::number(qint64(i) * 1000000000))
                 .arg(i % 3 ? QStringLiteral("2.5") : QStringLiteral("null")));
    }
    // Describes each field by name, value type name, text and null flag, so a change in any one of
    // them shows.
    const auto describeRow = [this] {
        QStringList cells;
        for (int field = 0; field < q.FieldCount(); ++field) {
            const TField* f = q.Fields(field);
            cells.append(QStringLiteral("%1 %2 [%3] %4")
                             .arg(f->FieldName(), QString::fromLatin1(f->Value().typeName()))
                             .arg(f->AsString())
                             .arg(int(f->IsNull())));
        }
        return cells;
    };
    OpenPeople(QStringLiteral("select * from 样本"));
    std::vector<QStringList> before;
    for (; !q.Eof(); q.Next())
        before.push_back(describeRow());
    ASSERT_EQ(before.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        q.SetRecNo(int(i + 1));
        // The file's bytes decoded as Qt decodes UTF-8, invalid bytes included.
        const ResultRows file = ReadResult(connection.Engine(),
                                           QStringLiteral("select cast(备注 as blob) from 样本 where ID = ?"),
                                           {qlonglong(i + 1)});
        ASSERT_EQ(file.RowCount(), 1);
        const QVariant bytes = file.Value(0, 0);
        // The field's text must equal the bytes in the file decoded by QString::fromUtf8, and a
        // null cell must read as an empty QString.
        EXPECT_EQ(q.FieldByName(QStringLiteral("备注"))->AsString(),
                  bytes.isNull() ? QString() : QString::fromUtf8(bytes.toByteArray()));
        EXPECT_EQ(describeRow(), before[i]);
        q.FieldByName(QStringLiteral("实数"))->SetValue(7.25); // another field edited and posted
        q.Post();
        QStringList expected = before[i];
        // 实数 is the fourth column, so only that entry changes after the post.
        expected[3] = QStringLiteral("实数 double [7.25] 0");
        EXPECT_EQ(describeRow(), expected);
        before[i] = expected;
    }
    q.Close();
    q.Open();
    // After reopening, every row must read as it did after its own post.
    for (std::size_t i = 0; i < cases.size(); ++i, q.Next()) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(describeRow(), before[i]);
    }
}

// Rows another tool wrote without a key cannot be found again by any statement: a change or a
// delete is refused saying so, and the row keeps what the file holds.
TEST_F(DataSetTest, ARowWithoutAKeyIsRefusedSayingSoAndKeepsItsValues)
{
    // ID is a plain INTEGER here, not a primary key, so the first row, sorted first, has a null
    // ID.
    Exec(QStringLiteral("create table 无键 (ID INTEGER, 姓名 TEXT)"));
    Exec(QStringLiteral("insert into 无键 values (null, '甲'), (2, '乙')"));
    OpenPeople(QStringLiteral("select * from 无键 order by ID nulls first"));
    q.FieldByName(QStringLiteral("姓名"))->SetAsString(QStringLiteral("改"));
    try {
        q.Post();
        ADD_FAILURE() << "posted";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("it has no key"))) << e.what();
    }
    // Unlike an engine refusal, this refusal returns the query to dsBrowse and restores the file's
    // 甲.
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(q.FieldByName(QStringLiteral("姓名"))->AsString(), QStringLiteral("甲"));
    // Delete is refused for the same row, and both rows stay in the query and in the file.
    EXPECT_THROW(q.Delete(), EDatabaseError);
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(FileColumn(QStringLiteral("姓名"), QStringLiteral("无键")), (QStringList{"甲", "乙"}));
}
