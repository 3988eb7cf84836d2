// The department tree loader.
#include "DepartmentTree.h"

#include "DataAccess.h"
#include "Dialogs.h"
#include "TNodeData.h"
#include "Unit1.h"
#include "bsMessages.h"
#include "bsSkinTreeView.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// The connection's property that holds the keys of the departments on loops the operator was last
// told of: the archive window and the picker load their trees together, and every reload would
// tell the same loop again.
constexpr char ToldLoopsProperty[] = "toldDepartmentLoops";
// A loop message names at most this many departments.
constexpr int NamedInLoopMessage = 10;

std::vector<DepartmentRow> ReadDepartments(TConnection* connection, const QString& statement, int parentID)
{
    TQuery query;
    query.Connection = connection;
    query.SetSQL(statement);
    if (query.ParamCount() > 0)
        query.ParamByName(QStringLiteral("上级部门"))->Value = parentID;
    query.Open();
    std::vector<DepartmentRow> rows;
    rows.reserve(std::size_t(query.RecordCount()));
    const TField* id = query.FieldByName(QStringLiteral("ID"));
    const TField* name = query.FieldByName(QStringLiteral("部门名"));
    const TField* parent = query.FieldByName(QStringLiteral("上级部门"));
    for (query.First(); !query.Eof(); query.Next())
        rows.push_back({id->AsInteger(), name->AsString(), parent->AsInteger()});
    return rows;
}

QSet<int> PlacedDepartments(TbsSkinCustomTreeView* tree)
{
    QSet<int> placed;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (const TNodeData* data = NodeData(static_cast<TTreeNode*>(*it)))
            placed.insert(data->ID);
    return placed;
}

TTreeNode* AddNode(TbsSkinCustomTreeView* tree, TTreeNode* parentNode, const DepartmentRow& row)
{
    const TNodeData data = MakeNodeData(row.ID, row.Name);
    return tree->Items().AddChildObject(parentNode, data.Caption, data);
}

// The departments of one read of the table, each parent's children in the engine's order: the
// order the per-parent query "WHERE 上级部门=..." lists them in, since both read the table through.
class DepartmentChildren {
public:
    explicit DepartmentChildren(const std::vector<DepartmentRow>& all)
    {
        for (const DepartmentRow& row : all)
            FChildren[row.Parent].push_back(row);
    }
    const std::vector<DepartmentRow>& Of(int parentID) const
    {
        static const std::vector<DepartmentRow> none;
        const auto found = FChildren.constFind(parentID);
        return found == FChildren.cend() ? none : *found;
    }

private:
    QHash<int, std::vector<DepartmentRow>> FChildren;
};

// Adds the departments below parentID under parentNode, depth first with a stack of its own (the
// depth of the tree is not limited by the call stack); each level keeps where it stands among its
// department's children. Departments in placed are skipped, and every department added joins
// placed.
void LoadBelow(const DepartmentChildren& children, TbsSkinCustomTreeView* tree, int parentID,
               TTreeNode* parentNode, QSet<int>& placed)
{
    struct Level {
        TTreeNode* Node;
        const std::vector<DepartmentRow>* Rows;
        std::size_t Next = 0;
    };
    std::vector<Level> levels;
    levels.push_back({parentNode, &children.Of(parentID)});
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.Next == level.Rows->size()) {
            levels.pop_back();
            continue;
        }
        const DepartmentRow& row = (*level.Rows)[level.Next++];
        if (placed.contains(row.ID))
            continue;
        placed.insert(row.ID);
        TTreeNode* node = AddNode(tree, level.Node, row);
        levels.push_back({node, &children.Of(row.ID)});
    }
}

// The departments not in placed whose chain of parents comes back to themselves, in the engine's
// order. A department below a loop, or below a parent that is not in the file, is on none.
std::vector<DepartmentRow> DepartmentsOnLoops(const std::vector<DepartmentRow>& all, const QSet<int>& placed)
{
    QHash<int, int> parentOf;
    for (const DepartmentRow& row : all)
        parentOf.insert(row.ID, row.Parent);
    // Each chain is walked once: a department is either still unseen, on the chain being walked,
    // or settled.
    enum Mark { Unseen, OnChain, Settled };
    QHash<int, Mark> marks;
    QSet<int> onLoop;
    for (const DepartmentRow& row : all) {
        if (placed.contains(row.ID) || marks.value(row.ID, Unseen) != Unseen)
            continue;
        std::vector<int> chain;
        int id = row.ID;
        while (parentOf.contains(id) && !placed.contains(id) && marks.value(id, Unseen) == Unseen) {
            marks.insert(id, OnChain);
            chain.push_back(id);
            id = parentOf.value(id);
        }
        // The walk met its own chain: from there on the chain is a loop.
        if (marks.value(id, Unseen) == OnChain)
            for (auto it = std::find(chain.begin(), chain.end(), id); it != chain.end(); ++it)
                onLoop.insert(*it);
        for (int walked : chain)
            marks.insert(walked, Settled);
    }
    std::vector<DepartmentRow> loops;
    for (const DepartmentRow& row : all)
        if (onLoop.contains(row.ID))
            loops.push_back(row);
    return loops;
}

// One line for the operator naming the departments on loops, unless the line for the same
// departments was given last on this connection.
void TellLoops(TConnection* connection, const std::vector<DepartmentRow>& loops)
{
    QList<int> keys;
    QStringList names;
    for (const DepartmentRow& row : loops) {
        keys.append(row.ID);
        if (names.size() < NamedInLoopMessage)
            names.append(QStringLiteral("“%1”").arg(row.Name));
    }
    const QVariant told = QVariant::fromValue(keys);
    if (connection->property(ToldLoopsProperty) == told)
        return;
    connection->setProperty(ToldLoopsProperty, told);
    if (loops.empty())
        return;
    QString text = QStringLiteral("部门%1的上级部门互成循环，已列在最上层").arg(names.join(u'、'));
    if (qsizetype(loops.size()) > names.size())
        text = QStringLiteral("部门%1等%2个部门的上级部门互成循环，已列在最上层")
                   .arg(names.join(u'、'))
                   .arg(loops.size());
    // The program's messages are the login window's skinned ones; without it, the platform's.
    if (Form1)
        Form1->bsSkinMessage1->MessageDlg(text, mtWarning, {mbOK}, 0);
    else
        MessageDlg(text, mtWarning, {mbOK});
}

} // namespace

std::vector<DepartmentRow> ChildDepartments(TConnection* connection, int parentID)
{
    return ReadDepartments(connection, QStringLiteral("SELECT * FROM 部门管理 WHERE 上级部门=:上级部门"),
                           parentID);
}

const TNodeData* NodeData(const TTreeNode* node)
{
    return node ? std::any_cast<TNodeData>(&node->Data) : nullptr;
}

void LoadDepartments(TConnection* connection, TbsSkinCustomTreeView* tree, int parentID,
                     TTreeNode* parentNode)
{
    // One read of the table: on a server each query is a round trip, and a tree of thousands of
    // departments read one query each took seconds.
    const std::vector<DepartmentRow> all =
        ReadDepartments(connection, QStringLiteral("SELECT * FROM 部门管理"), 0);
    const DepartmentChildren children(all);
    QSet<int> placed = PlacedDepartments(tree);
    LoadBelow(children, tree, parentID, parentNode, placed);
    if (parentID != 0 || parentNode)
        return;
    // No department of a loop is reached from the top: each is listed there, with what is below.
    const std::vector<DepartmentRow> loops = DepartmentsOnLoops(all, placed);
    std::vector<TTreeNode*> nodes;
    for (const DepartmentRow& row : loops) {
        placed.insert(row.ID);
        nodes.push_back(AddNode(tree, nullptr, row));
    }
    for (std::size_t i = 0; i < loops.size(); ++i)
        LoadBelow(children, tree, loops[i].ID, nodes[i], placed);
    TellLoops(connection, loops);
}
