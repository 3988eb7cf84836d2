// Loading the departments of 部门管理 into a tree view, each department under its parent.
#pragma once

#include <QString>
#include <vector>

class TConnection;
class TTreeNode;
class TbsSkinCustomTreeView;

// A department as the tree loader reads it.
struct DepartmentRow {
    int ID;
    QString Name;
    int Parent;
};

// The departments whose parent is parentID, in the engine's order, read by a query of their own on
// connection.
std::vector<DepartmentRow> ChildDepartments(TConnection* connection, int parentID);

// Adds the departments below parentID to tree under parentNode (the top level when nullptr), read
// with one query of the whole table, each department's whole subtree before its next sibling and
// each parent's children in the order ChildDepartments lists them; every node
// carries its TNodeData. A department already in the tree is not added again, so parent links that
// loop back end the load instead of repeating it; the depth of the tree is not limited by the stack.
// Loading the whole tree (parentID 0 at the top level) then lists the departments whose parents
// form a loop, which the top never reaches, at the top level after the others, each with its
// subtree, and tells the operator in one line, once for as long as the loops stay the same. A
// department whose parent is not in the file stays out. A failing query leaves the tree as it
// was.
void LoadDepartments(TConnection* connection, TbsSkinCustomTreeView* tree, int parentID,
                     TTreeNode* parentNode);

// The node record of a tree node, or nullptr when the node carries none.
const struct TNodeData* NodeData(const TTreeNode* node);
