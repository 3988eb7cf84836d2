// People in from CSV: the file's encodings, the rows' problems listed before anything is written,
// and an import that is whole or not at all.
#include "AnsiCodePage.h"
#include "DatabaseFiles.h"
#include "PeopleImport.h"
#include "TempWorkDir.h"

#include <gtest/gtest.h>

namespace {

class PeopleImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Twenty people, with person 1 given 工号 A001 so that a CSV row reusing it is already in
        // the database.
        Db = NewCompany(QStringLiteral("db.mdb"), 20);
        Db->Execute(QStringLiteral("update 人员资料 set 工号='A001' where ID=1"));
        // The CSVs name the department, so both the lowest department key and its name are kept:
        // the name to write in, the key to check what is stored.
        Department = QString::number(Scalar(*Db, QStringLiteral("select min(ID) from 部门管理")));
        DepartmentName = Text(QStringLiteral("select 部门名 from 部门管理 where ID=") + Department);
    }
    QString Text(const QString& sql)
    {
        TQuery query;
        query.Connection = Db.get();
        query.SetSQL(sql);
        query.Open();
        // The first column of the first row, as text.
        return query.Fields(0)->AsString();
    }
    qint64 People() { return Scalar(*Db, QStringLiteral("select count(*) from 人员资料")); }

    TempWorkDir Dir;
    std::unique_ptr<TConnection> Db;
    QString Department;
    QString DepartmentName;
};

} // namespace

TEST_F(PeopleImportTest, PreviewListsEveryRowsProblemsInEitherEncoding)
{
    const QString csv = QStringLiteral("姓名,工号,部门,生日,外号\r\n"
                                       "王一,B001,%1,1990-01-02,小王\r\n"
                                       "李二,B002,销售九部,1990/1/2,\r\n"
                                       "张三,B003,%1,一九九〇年,\r\n"
                                       "赵四,B001,,,\r\n"
                                       "钱五,A001,%1,,\r\n"
                                       "孙六,,%1,1991-13-01,\r\n")
                            .arg(DepartmentName);
    const QStringList expected = {
        QStringLiteral("第 3 行：部门“销售九部”不存在"),
        QStringLiteral("第 4 行：生日“一九九〇年”不是日期"),
        QStringLiteral("第 5 行：工号“B001”与第 2 行重复"),
        QStringLiteral("第 6 行：工号“A001”已在数据库中"),
        QStringLiteral("第 7 行：工号为空"),
        QStringLiteral("第 7 行：生日“1991-13-01”不是日期"),
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* encoding;
    };
    const Case cases[] = {
        {"UTF-8", csv.toUtf8(), "UTF-8"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + csv.toUtf8(), "UTF-8"},
        {"GBK", UnicodeToAnsi(csv).value(), "GBK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportPreview preview = PeopleImport::Preview(*Db, c.bytes);
        EXPECT_EQ(preview.Encoding, c.encoding);
        EXPECT_EQ(preview.ProblemLines(), expected);
        EXPECT_EQ(preview.IgnoredTitles, QStringList{"外号"});
        // Rows with problems are kept too: six in all.
        ASSERT_EQ(preview.Rows.size(), 6);
        EXPECT_EQ(preview.Rows[0].Values[0], "B001"); // in the table's column order, 工号 first
        // The second row's 1990/1/2 is held in the form yyyy-MM-dd.
        EXPECT_EQ(preview.Rows[1].Values[3], "1990-01-02");
        EXPECT_FALSE(preview.CanImport());
        // An import with problems is refused whole, and the 20 people stay.
        EXPECT_THROW(PeopleImport::Write(*Db, preview), EDatabaseError);
        EXPECT_EQ(People(), 20);
    }
}

TEST_F(PeopleImportTest, RefusesAFileWithoutTheRequiredColumns)
{
    // Without 工号 the file is refused with that one problem, whatever its other columns.
    const ImportPreview preview = PeopleImport::Preview(*Db, QByteArray("姓名,性别\n王一,男\n"));
    EXPECT_EQ(preview.ProblemLines(), QStringList{"文件没有“工号”列"});
    EXPECT_EQ(PeopleImport::Preview(*Db, QByteArray()).ProblemLines(), QStringList{"文件是空的"});
}

TEST_F(PeopleImportTest, WritesAllRowsOrNone)
{
    const QByteArray csv =
        QStringLiteral("工号,姓名,部门,入司时间\nC001,甲,%1,2020/3/4\nC002,乙,,\nC003,坏,,\n")
            .arg(DepartmentName)
            .toUtf8();
    const ImportPreview preview = PeopleImport::Preview(*Db, csv);
    ASSERT_TRUE(preview.CanImport()) << preview.ProblemLines().join('\n').toStdString();
    // The engine refuses the last row: the two before it must not stay.
    Db->Execute(QStringLiteral("create trigger refuse before insert on 人员资料 when new.姓名='坏' "
                               "begin select raise(abort, 'refused'); end"));
    EXPECT_THROW(PeopleImport::Write(*Db, preview), EDatabaseError);
    EXPECT_EQ(People(), 20);
    // The failed import leaves no transaction open on the connection.
    EXPECT_FALSE(Db->InTransaction());
    Db->Execute(QStringLiteral("drop trigger refuse"));
    EXPECT_EQ(PeopleImport::Write(*Db, preview), 3);
    EXPECT_EQ(People(), 23);
    // The department name is stored as its key, and 2020/3/4 as 2020-03-04.
    EXPECT_EQ(Text(QStringLiteral("select 部门 || '|' || 入司时间 from 人员资料 where 工号='C001'")),
              Department + QStringLiteral("|2020-03-04"));
}

TEST(PeopleImportCsv, SplitsRecordsAsRfc4180Says)
{
    struct Case {
        const char* name;
        const char* text;
        QList<QStringList> records;
    };
    // Line ends may be LF or CR LF, and the last one may be missing. Quoted fields keep commas and
    // line breaks, and a doubled quote gives one quote. A line holding only "" is one empty field,
    // but a truly blank line is skipped.
    const Case cases[] = {
        {"plain, LF", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"CR LF, no final break", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"quoted comma, quote and break",
         "\"x,y\",\"say \"\"hi\"\"\",\"1\r\n2\"\n",
         {{"x,y", "say \"hi\"", "1\r\n2"}}},
        {"empty fields", ",a,\n\"\"\n", {{"", "a", ""}, {""}}},
        {"blank lines skipped", "a\n\n\r\nb\n", {{"a"}, {"b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PeopleImport::ParseCsv(QString::fromUtf8(c.text)), c.records);
    }
}
