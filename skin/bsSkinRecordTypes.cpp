// One table per record list ties each type name to its record class, for creating and for writing.
#include "bsSkinRecordTypes.h"

#include <typeinfo>

namespace {

// One row of a record list: the type name used in skin descriptions, the exact class that name
// stands for, and a function that makes a new record of that class from its ID name.
template <class Base> struct RecordType {
    const char* Name;
    const std::type_info* Class;
    std::unique_ptr<Base> (*Create)(const QString& AIDName);
};

// Builds the row for Record under Base. The lambda captures nothing, so it converts to the plain
// function pointer the row holds.
template <class Base, class Record> constexpr RecordType<Base> Type(const char* name)
{
    return {name, &typeid(Record), [](const QString& AIDName) -> std::unique_ptr<Base> {
                return std::make_unique<Record>(AIDName);
            }};
}

// Each name appears once in its own table. "button" also appears in ControlTypes, but objects and
// controls are looked up in separate tables, so the same word creates a different class in each
// list.
const RecordType<TbsDataSkinObject> ObjectTypes[] = {
    Type<TbsDataSkinObject, TbsDataSkinMenuItem>("menuitem"),
    Type<TbsDataSkinObject, TbsDataSkinMainMenuBarItem>("mainmenubaritem"),
    Type<TbsDataSkinObject, TbsDataSkinStdButton>("stdbutton"),
    Type<TbsDataSkinObject, TbsDataSkinMainMenuBarButton>("mainmenubarbutton"),
    Type<TbsDataSkinObject, TbsDataSkinButton>("button"),
    Type<TbsDataSkinObject, TbsDataSkinCaption>("caption"),
    Type<TbsDataSkinObject, TbsDataSkinAnimate>("animate"),
    Type<TbsDataSkinObject, TbsDataUserObject>("userobject"),
};

// The control list is searched in this order. Because names are compared exactly, the position of
// a row does not change which class a name creates.
const RecordType<TbsDataSkinControl> ControlTypes[] = {
    Type<TbsDataSkinControl, TbsDataSkinPanelControl>("panel"),
    Type<TbsDataSkinControl, TbsDataSkinExPanelControl>("expanel"),
    Type<TbsDataSkinControl, TbsDataSkinMenuButtonControl>("menubutton"),
    Type<TbsDataSkinControl, TbsDataSkinButtonControl>("button"),
    Type<TbsDataSkinControl, TbsDataSkinCheckRadioControl>("checkradio"),
    Type<TbsDataSkinControl, TbsDataSkinGaugeControl>("gauge"),
    Type<TbsDataSkinControl, TbsDataSkinSplitterControl>("splitter"),
    Type<TbsDataSkinControl, TbsDataSkinTrackBarControl>("trackbar"),
    Type<TbsDataSkinControl, TbsDataSkinLabelControl>("label"),
    Type<TbsDataSkinControl, TbsDataSkinStdLabelControl>("stdlabel"),
    Type<TbsDataSkinControl, TbsDataSkinUpDownControl>("updown"),
    Type<TbsDataSkinControl, TbsDataSkinGridControl>("grid"),
    Type<TbsDataSkinControl, TbsDataSkinTabControl>("tab"),
    Type<TbsDataSkinControl, TbsDataSkinMainMenuBar>("mainmenubar"),
    Type<TbsDataSkinControl, TbsDataSkinControlBar>("controlbar"),
    Type<TbsDataSkinControl, TbsDataSkinAppMenu>("appmenu"),
    Type<TbsDataSkinControl, TbsDataSkinMemoControl>("memo"),
    Type<TbsDataSkinControl, TbsDataSkinEditControl>("edit"),
    Type<TbsDataSkinControl, TbsDataSkinCheckListBox>("checklistbox"),
    Type<TbsDataSkinControl, TbsDataSkinListBox>("listbox"),
    Type<TbsDataSkinControl, TbsDataSkinComboBox>("combobox"),
    Type<TbsDataSkinControl, TbsDataSkinScrollBarControl>("scrollbar"),
    Type<TbsDataSkinControl, TbsDataSkinSpinEditControl>("spinedit"),
    Type<TbsDataSkinControl, TbsDataSkinScrollBoxControl>("scrollbox"),
    Type<TbsDataSkinControl, TbsDataSkinTreeView>("treeview"),
    Type<TbsDataSkinControl, TbsDataSkinBevel>("bevel"),
    Type<TbsDataSkinControl, TbsDataSkinSlider>("slider"),
    Type<TbsDataSkinControl, TbsDataSkinListView>("listview"),
    Type<TbsDataSkinControl, TbsDataSkinRichEdit>("richedit"),
};

// A linear search that compares AType case-sensitively with each name. "Panel" finds nothing,
// because only "panel" is listed.
template <class Base, size_t count>
std::unique_ptr<Base> Create(const RecordType<Base> (&types)[count], const QString& AType,
                             const QString& AIDName)
{
    for (const RecordType<Base>& type : types)
        if (AType == QLatin1String(type.Name))
            return type.Create(AIDName);
    // An unknown name gives nullptr, and the public creators pass it on unchanged. The caller has
    // to check for it.
    return nullptr;
}

// Each class has its own row, so the exact class finds the same name as testing the classes
// from the most derived to the base would.
template <class Base, size_t count>
QString TypeName(const RecordType<Base> (&types)[count], const Base& ARecord)
{
    // The comparison is with the exact class. A record of a class that has no row of its own, such
    // as a further subclass of a listed class, gets the empty string, not the name of its base.
    for (const RecordType<Base>& type : types)
        if (*type.Class == typeid(ARecord))
            return QLatin1String(type.Name);
    return QString();
}

} // namespace

std::unique_ptr<TbsDataSkinObject> CreateSkinObject(const QString& AType, const QString& AIDName)
{
    // A control name such as "panel" gives nullptr here, because only ObjectTypes is searched.
    return Create(ObjectTypes, AType, AIDName);
}

std::unique_ptr<TbsDataSkinControl> CreateSkinControl(const QString& AType, const QString& AIDName)
{
    return Create(ControlTypes, AType, AIDName);
}

QString SkinObjectTypeName(const TbsDataSkinObject& ARecord)
{
    // The name written for a record is the same one CreateSkinObject turns back into a record of
    // that exact class.
    return TypeName(ObjectTypes, ARecord);
}

QString SkinControlTypeName(const TbsDataSkinControl& ARecord)
{
    return TypeName(ControlTypes, ARecord);
}
