// Reading results through the program's own engine answers exactly what Qt SQL's driver answers,
// and the compact rows answer every value as it was written.
#include "DataSetFixture.h"
#include "QtSqlReference.h"
#include "ResultRows.h"
#include "SqliteEngine.h"

#include <QDateTime>

namespace {

// A value as a test can compare it: its type, whether it is null, including a null string held
// by a variant, which Qt 6 no longer calls a null variant, and its text.
QString Describe(const QVariant& value)
{
    // The type is checked first, so only a variant that holds a QString is turned into text to
    // test for null; any other variant is left unconverted.
    const bool nullText = value.typeId() == QMetaType::QString && value.toString().isNull();
    // Gives the metatype name, or "invalid" for an empty QVariant, then " null" when the value
    // counts as null, then the value. Bytes are written as hex so that zero bytes and bytes that
    // are not UTF-8 still compare exactly; x'00ff', for example, describes as "QByteArray 00ff".
    return QStringLiteral("%1%2 %3").arg(
        QString::fromUtf8(value.metaType().name() ? value.metaType().name() : "invalid"),
        value.isNull() || nullText ? QStringLiteral(" null") : QString(),
        value.typeId() == QMetaType::QByteArray ? QString::fromLatin1(value.toByteArray().toHex())
                                                : value.toString());
}

// Builds one string for the whole result, so a single EXPECT_EQ shows any difference in column
// names, column types or cells. It returns std::string so gtest can print both sides when they
// differ.
std::string Describe(const ResultRows& rows)
{
    QStringList lines;
    for (const ResultColumn& column : rows.Columns)
        lines.append(QStringLiteral("column %1 %2").arg(column.Name).arg(column.Type.id()));
    // Cells are listed row by row. For a result of 2 rows and 3 columns the order is (0,0), (0,1),
    // (0,2), (1,0), and so on, so the same cells in another order give a different description.
    for (qsizetype row = 0; row < rows.RowCount(); ++row) {
        for (int column = 0; column < rows.ColumnCount(); ++column)
            lines.append(Describe(rows.Value(row, column)));
    }
    return lines.join(u'\n').toStdString();
}

} // namespace

// The constructor writes one table into the data set and then opens the program's connection. Each
// check reads the same SQL twice, once through QtSqlReference and once through the engine, and
// compares what the two give back.
class ResultReaderTest : public DataSetTest {
protected:
    ResultReaderTest()
    {
        // The declared types include NUMERIC(10,2), BOOLEAN, VARCHAR(20) and BIGINT, and the last
        // column 无型 has no declared type at all. Between them they cover the declarations from
        // which the driver derives column types.
        Exec(QStringLiteral("create table 样本 (ID INTEGER PRIMARY KEY, 整数 int, 文本 TEXT, 实数 REAL, "
                            "双精 double, 浮点 float, 金额 NUMERIC(10,2), 块 BLOB, 真假 BOOLEAN, "
                            "名字 VARCHAR(20), 大数 BIGINT, 无型)"));
        // Row 1 holds ordinary values, the largest 64-bit integer in 大数 and a blob in 块.
        Exec(QStringLiteral("insert into 样本 values (1, 5, '甲乙', 1.5, -2.25, 0, 12.5, x'00ff', 1, "
                            "'abc', 9223372036854775807, 7)"));
        // Row 2 holds edge values: empty text, an empty blob, the text '12.50' in the NUMERIC
        // column, 1e300, and the smallest 64-bit integer.
        Exec(QStringLiteral("insert into 样本 values (2, -3, '', 0.1, 1e300, 3, '12.50', x'', 0, "
                            "'', -9223372036854775808, 'text')"));
        // Row 3 gives only ID, so every other cell of this row is stored as null.
        Exec(QStringLiteral("insert into 样本 (ID) values (3)"));
        // Row 4 stores values against their declarations: text in the int column, a number in
        // TEXT, text in REAL and BLOB, and a blob in the untyped column. Each cell's storage class
        // therefore differs from what its column declares.
        Exec(QStringLiteral("insert into 样本 values (4, '不是数', 42, 'x', null, 2.5, null, '文字', "
                            "'yes', 123, 1.25, x'0102')"));
        // The connection opens only after every row is written, so the engine reads the finished
        // table.
        connection.Open();
    }

    // Both sides take the same text and the same bound values, which are empty by default. The two
    // results are compared through their full descriptions, so column types count as much as cell
    // values.
    void ExpectSameAsDriver(const QString& text, const QVariantList& values = {})
    {
        const ResultRows driver = reference.Read(text, values);
        const ResultRows engine = ReadResult(connection.Engine(), text, values);
        EXPECT_EQ(Describe(engine), Describe(driver));
    }

    // Reads with the engine or the reference, by a name for the messages.
    ResultRows ReadWith(bool engine, const QString& text)
    {
        // The reference is given no bound values, matching the engine call, which passes none.
        return engine ? ReadResult(connection.Engine(), text) : reference.Read(text, {});
    }

    QtSqlReference reference{QStringLiteral("db.mdb")};
};

TEST_F(ResultReaderTest, ColumnsAndValuesAreTheDriversWhateverTheDeclaredTypesAndStoredValues)
{
    struct Case {
        const char* name;
        QString text;
    };
    // The cases include a recursive query of 30000 rows by 3 columns, which gives 90000 cells.
    // Another uses hex(zeroblob(600000)), which is 1.2 million '0' characters; each becomes 甲, and
    // substr keeps 400000 of them. In the last case column 1 cycles through three texts, column 2
    // is distinct on every row, and column 3 is distinct up to i = 150 and then repeats i % 5.
    const std::vector<Case> cases = {
        {"every declared type and storage class", "select * from 样本 order by ID"},
        {"no rows: types from the declarations alone", "select * from 样本 where ID > 99"},
        {"computed columns take the type of the first value",
         "select count(*), 1.5, 'x', null, x'00ff', ID + 1 as \"quoted\" from 样本"},
        {"computed columns without rows", "select ID + 1, 'x' from 样本 where 0"},
        {"the same name twice", "select a.ID, b.ID, a.文本 from 样本 a join 样本 b on a.ID = b.ID"},
        {"the people of the program", "select * from 人员"},
        {"more cells than a block of the rows holds",
         "with recursive n(i) as (select 1 union all select i + 1 from n where i < 30000) "
         "select i, '名' || i, i % 7 || '' from n"},
        {"a text longer than a block of the text buffer",
         "select substr(replace(hex(zeroblob(600000)), '0', '甲'), 1, 400000), 'after'"},
        {"texts repeated, distinct, and distinct before repeating",
         "with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
         "select (i % 3) || '甲', '名' || i, (case when i > 150 then i % 5 else i end) || '', '' from n"},
    };
    // Through each cell's value object, as the program reads, and through the column functions,
    // as it reads when something else started the engine first.
    for (const bool byColumnCalls : {false, true}) {
        SCOPED_TRACE(byColumnCalls ? "by column calls" : "through the values");
        // The switch is global to the engine, so each pass runs every case in one reading mode.
        SetSqliteCellsReadByColumnCalls(byColumnCalls);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ExpectSameAsDriver(c.text);
        }
    }
    // The mode is restored because the global setting outlives this test, and the other tests read
    // through the values.
    SetSqliteCellsReadByColumnCalls(false);
}

TEST_F(ResultReaderTest, ValuesAreBoundAsTheDriverBindsThem)
{
    struct Case {
        const char* name;
        QVariant value;
    };
    // The cases cover variants whose binding depends on how the driver reads them: null text
    // against empty text, null bytes, an empty variant, an invalid date, and date and time values
    // whose stored form the driver chooses.
    const std::vector<Case> cases = {
        {"int", 5},
        {"long long", qlonglong(9223372036854775807)},
        {"text of a number", QStringLiteral("5")},
        {"CJK text", QStringLiteral("甲乙")},
        {"empty text is no null", QStringLiteral("")},
        {"null text", QString()},
        {"empty variant", QVariant()},
        {"double", 1.5},
        {"bool", true},
        {"bytes", QByteArray::fromHex("00ff")},
        {"null bytes", QByteArray()},
        {"date", QDate(2024, 2, 29)},
        {"invalid date", QDate()},
        {"time", QTime(13, 5, 7, 250)},
        {"date and time", QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7, 250))},
    };
    // The same value fills all seven placeholders. Each comparison runs against every row of 样本,
    // so it meets integers, texts, reals, blobs, row 3's nulls and row 4's mismatched storage.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What each comparison makes of the value, and the value as the engine stored it.
        ExpectSameAsDriver(
            QStringLiteral("select ? is null as n, typeof(?) as t, quote(?) as q, ? = 整数 as i, "
                           "? = 文本 as s, ? = 实数 as r, ? = 块 as b from 样本 order by ID"),
            QVariantList(7, c.value));
    }
}

TEST_F(ResultReaderTest, AStatementFailingAtALaterRowRaisesInsteadOfGivingTheRowsBefore)
{
    // The overflow happens only when the second row is computed.
    const QString text =
        QStringLiteral("select case when ID = 2 then abs(-9223372036854775807 - 1) else ID end from 样本");
    // Row ID 1 computes normally, and the abs() of the smallest 64-bit integer in row ID 2 is the
    // SQLite overflow error. Each reader must raise that error rather than hand back the single
    // row it had already computed.
    for (const bool engine : {true, false}) {
        SCOPED_TRACE(engine ? "engine" : "reference");
        try {
            ReadWith(engine, text);
            // This is reached only if the read returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("integer overflow"));
        }
    }
}

TEST_F(ResultReaderTest, SeveralStatementsAtOnceAreRefusedBeforeAnyRuns)
{
    // The second statement would delete every row, so refusing the text must happen before
    // anything runs, not after the first statement.
    for (const bool engine : {true, false})
        EXPECT_THROW(ReadWith(engine, QStringLiteral("select 1; delete from 样本")), EDatabaseError);
    // All four IDs are still in the file, which shows the delete ran for neither reader.
    EXPECT_EQ(FileColumn(QStringLiteral("ID"), QStringLiteral("样本")), (QStringList{"1", "2", "3", "4"}));
}

// What a query does to its rows: the compact cells answer every variant as it was written.
TEST(ResultRowsTest, ACellAnswersTheVariantLastWrittenWhateverItHeldBefore)
{
    struct Case {
        const char* name;
        QVariant value;
    };
    // Every case is written over every case, which makes 11 x 11 = 121 orders. A cell that
    // switches between text, integer, double, bytes, bool and null must therefore never keep part
    // of what it held before.
    const std::vector<Case> cases = {
        {"empty variant", QVariant()},
        {"null text", QVariant(QMetaType::fromType<QString>())},
        {"empty text", QStringLiteral("")},
        {"CJK text", QStringLiteral("甲乙")},
        {"small integer", qlonglong(-5)},
        {"integer beyond 32 bits", qlonglong(1) << 40},
        {"int stays int", 7},
        {"null int", QVariant(QMetaType::fromType<int>())},
        {"double", 2.5},
        {"bytes", QByteArray("\0x", 2)},
        {"bool", true},
    };
    // Row 0 is filled one cell at a time in column order, by AppendText and then AppendInteger.
    // AppendRow then adds row 1 with empty cells, and only row 1 column 1 is overwritten
    // afterwards.
    ResultRows rows;
    rows.Columns = {{QStringLiteral("a"), QMetaType::fromType<int>()},
                    {QStringLiteral("b"), QMetaType::fromType<QString>()}};
    rows.AppendText("甲");
    rows.AppendInteger(1);
    rows.AppendRow();
    for (const Case& before : cases) {
        for (const Case& after : cases) {
            SCOPED_TRACE(std::string(before.name) + " then " + after.name);
            // The first write leaves the cell in the before state, so the second write is the one
            // being tested.
            rows.SetValue(1, 1, before.value);
            rows.SetValue(1, 1, after.value);
            EXPECT_EQ(Describe(rows.Value(1, 1)), Describe(after.value));
            // Text is null for a null variant and the variant's toString otherwise. For example,
            // qlonglong(1) << 40 reads as "1099511627776".
            EXPECT_EQ(rows.Text(1, 1), after.value.isNull() ? QString() : after.value.toString());
            // The second condition catches a variant that holds a null QString, which Qt 6 does
            // not count as a null variant but whose text is still null.
            EXPECT_EQ(rows.Text(1, 1).isNull(), after.value.isNull() || after.value.toString().isNull());
            // Row 0 reads back its integer as qlonglong even though the column is declared int,
            // and neither of its cells changes when row 1 is written.
            EXPECT_EQ(rows.Row(0), (QVariantList{QStringLiteral("甲"), qlonglong(1)}));
            // The other cell of row 1 was never written, so it stays an empty variant.
            EXPECT_EQ(Describe(rows.Value(1, 0)), Describe(QVariant()));
        }
    }
}

TEST(ResultRowsTest, RemovingARowKeepsTheOthersInOrder)
{
    ResultRows rows;
    rows.Columns = {{QStringLiteral("a"), QMetaType::fromType<QString>()}};
    // More rows than a block holds, so that removing moves cells from one block into another.
    const int count = 70000;
    for (int i = 0; i < count; ++i)
        rows.AppendText(QString::number(i).toStdString());
    // Removing row 3 leaves 69999 rows, and every row after it moves up by one.
    rows.RemoveRow(3);
    // AppendRow brings the count back to 70000, and the new last row is the one set to 新.
    rows.AppendRow();
    rows.SetValue(count - 1, 0, QStringLiteral("新"));
    ASSERT_EQ(rows.RowCount(), count);
    EXPECT_EQ(rows.Value(2, 0), QStringLiteral("2"));
    // Index 3 now holds "4", the value that sat just after the removed row.
    EXPECT_EQ(rows.Value(3, 0), QStringLiteral("4"));
    // The old last value, "69999", has moved to index 69998.
    EXPECT_EQ(rows.Value(count - 2, 0), QString::number(count - 1));
    EXPECT_EQ(rows.Value(count - 1, 0), QStringLiteral("新"));
}

TEST(ResultRowsTest, TextKeptAsBytesReadsAsQtDecodesIt)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    using namespace std::string_literals;
    // Each case goes in as raw bytes and is expected to read exactly as QString::fromUtf8 reads
    // it. That includes the replacement characters Qt puts in for invalid, cut-off, surrogate and
    // overlong sequences, and a kept byte order mark. The s suffix keeps the bytes after the NUL,
    // which a plain char literal would drop.
    const std::vector<Case> cases = {
        {"ASCII shorter than eight", "abc"},
        {"ASCII of eight and more", "510107198407308792"},
        {"Chinese", "成都市锦江区中山路47号"},
        {"two-byte letters", "Ñandú café"},
        {"four-byte characters", "𠀀字𝄞"},
        {"byte order mark", "\xef\xbb\xbfx"},
        {"byte order mark inside", "x\xef\xbb\xbfy"},
        {"noncharacters", "\xef\xbf\xbf\xef\xb7\x90"},
        {"invalid byte", "A\xff"
                         "B"},
        {"lone continuation", "\x80\xbf"},
        {"cut off at the end", "中\xe4\xb8"},
        {"cut off before ASCII", "\xe4\xb8x"},
        {"encoded surrogate", "\xed\xa0\x80"},
        {"too long forms", "\xc0\xaf\xe0\x80\xaf\xc1\xbf"},
        {"beyond the last character", "\xf4\x90\x80\x80"},
        {"nul inside", "a\0b"s},
    };
    ResultRows rows;
    rows.Columns = {{QStringLiteral("a"), QMetaType::fromType<QString>()}};
    for (const Case& c : cases)
        rows.AppendText(c.bytes);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The size is passed explicitly so that the embedded NUL and the bytes after it are
        // decoded too.
        const QString expected = QString::fromUtf8(cases[i].bytes.data(), qsizetype(cases[i].bytes.size()));
        EXPECT_EQ(rows.Text(qsizetype(i), 0), expected);
        EXPECT_EQ(rows.Value(qsizetype(i), 0), QVariant(expected));
    }
}

TEST(ResultRowsTest, RowsFilledAfterOthersWentAwayHoldOnlyTheirOwnCells)
{
    // The blocks of rows gone are filled again by the next rows; nothing of the old shows through.
    const auto fill = [](ResultRows& rows, int count, const QString& prefix) {
        // Each fill sets two columns and appends an integer and then a text per row, so every row
        // has exactly two cells.
        rows.Columns = {{QStringLiteral("a"), QMetaType::fromType<int>()},
                        {QStringLiteral("b"), QMetaType::fromType<QString>()}};
        for (int i = 0; i < count; ++i) {
            rows.AppendInteger(i);
            rows.AppendText((prefix + QString::number(i)).toStdString());
        }
    };
    // The counts run large, then small, then medium, so the later results are filled into blocks
    // that earlier results gave back.
    for (const int count : {70000, 100, 40000}) {
        SCOPED_TRACE(count);
        ResultRows rows;
        fill(rows, count, QStringLiteral("行%1-").arg(count));
        // After the move the source reports no rows, and all the cells belong to moved.
        ResultRows moved = std::move(rows);
        EXPECT_EQ(rows.RowCount(), 0);
        // The appended row has no written cells, so its text cell must read as an invalid variant
        // rather than as something left over from a reused block.
        moved.AppendRow();
        ASSERT_EQ(moved.RowCount(), count + 1);
        for (int i : {0, count / 2, count - 1}) {
            EXPECT_EQ(moved.Value(i, 0), QVariant(qlonglong(i)));
            EXPECT_EQ(moved.Text(i, 1), QStringLiteral("行%1-%2").arg(count).arg(i));
        }
        EXPECT_FALSE(moved.Value(count, 1).isValid());
        // Assigning an empty result empties moved, which gives its blocks back before the next
        // count runs.
        moved = ResultRows();
        EXPECT_EQ(moved.RowCount(), 0);
    }
}

// The blocks of rows gone are kept for the next rows, but only a few: a large result leaves
// nothing much behind.
TEST(ResultRowsTest, AFewBlocksOfRowsGoneAreKeptForTheNextRows)
{
    using Tags = BlockArray<quint8, 16>;
    {
        ResultRows large;
        large.Columns = {{QStringLiteral("a"), QMetaType::fromType<int>()}};
        // Here 400000 rows are filled, and their blocks are given back when large goes out of
        // scope at the closing brace.
        for (int i = 0; i < 400000; ++i) // several blocks of every kind
            large.AppendInteger(i);
    }
    const int kept = Tags::SpareBlocks();
    EXPECT_GT(kept, 0);
    // At most two spare blocks remain, however many blocks the large result used.
    EXPECT_LE(kept, 2);
    ResultRows next;
    next.Columns = {{QStringLiteral("a"), QMetaType::fromType<int>()}};
    next.AppendInteger(1);
    // One appended cell takes a spare block, so the count falls by exactly one.
    EXPECT_EQ(Tags::SpareBlocks(), kept - 1) << "the next rows did not take a kept block";
}
