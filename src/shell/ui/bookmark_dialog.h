#pragma once

// TfBookmarkDlg: named bookmarks to pages of the return, arranged in folders under "Root". The page "Admin"
// shows every folder and bookmark (sorted: folders first, then by caption; drag and drop, renaming); the page
// "Adding" shows only the folders, to choose where a new bookmark goes. The bookmarks are written to the two
// bookmark files in the user's settings folder whenever the dialog is hidden, and read back when it is made.
// A new bookmark leads to the page that was current when the dialog was shown.

#include "forms/dialog_forms.h"

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace halvorin {

class TXqHoofdForm;
struct TBladwijzerRegel;

class TfBookmarkDlg : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TfBookmarkDlg(QWidget* eigenaar = nullptr);
    ~TfBookmarkDlg() override;

    void UpdateVerzoek() override {}

    // Organise mode (page "Admin", "Ga naar" and "Verwijder" shown) or add mode (page "Adding").
    void ZetModus(bool toevoegen);
    bool ToevoegModus() const { return toevoegen_; }
    // A caption not used by a node of the same kind (the node itself left out).
    std::string UniekeNaam(const std::string& naam, bool isMap, QTreeWidgetItem* behalve = nullptr) const;
    // Adds a bookmark named by BookmarkEdit under the selected node (or under "Root" when zonderOuder).
    QTreeWidgetItem* VoegBladwijzerToe(bool zonderOuder);
    // "Root", made when the tree is empty.
    QTreeWidgetItem* HaalRoot();
    // "Nieuwe map" below the selected folder (or beside the selected bookmark).
    QTreeWidgetItem* NieuweMap();
    // Rebuilds the folder copy of page "Adding".
    void VulMappenboom();
    // Writes both bookmark files; false when that failed.
    bool BewaarBladwijzers();
    // Moves a node as a drop on the target would (nullptr: empty space); indent: dropped on the target's indent.
    void Verplaats(QTreeWidgetItem* knoop, QTreeWidgetItem* doel, bool opInspringing);
    void Verwijder();
    void GaNaar();
    void Hernoem(QTreeWidgetItem* knoop, const std::string& naam);

    // The nodes in tree order as the files keep them.
    std::vector<TBladwijzerRegel> Regels() const;
    static bool IsMap(const QTreeWidgetItem* knoop);
    static std::string Doel(const QTreeWidgetItem* knoop);

    // The target of the next new bookmark (the current page's table-of-contents caption).
    std::string Doelpagina;
    // The folder the files live in (the user's settings folder by default).
    std::string Map;
    // Goes to the page of a target (installed by the main form).
    std::function<void(const std::string&)> GaNaarPagina;

    QStackedWidget* PageControl1 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QTreeWidget* TreeView2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* BookmarkEdit = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* bGoto1 = nullptr;
    QPushButton* bDelete = nullptr;
    QPushButton* bNewFolder = nullptr;
    QPushButton* bSluiten = nullptr;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;

private:
    QTreeWidgetItem* NieuweKnoop(QTreeWidgetItem* ouder, const std::string& naam, bool isMap, const std::string& doel);
    void Sorteer();
    void Selectie1();
    void Selectie2();
    void Edit1Change();
    void LeesBladwijzers();
    QTreeWidgetItem* Tegenhanger(QTreeWidgetItem* kopie) const;

    bool toevoegen_ = false;
    bool bezig_ = false;
};

// Makes the dialog hidden, with its files read and the main form's page navigation (the main form keeps it).
THlvDlgForm* MaakBladwijzerDialoog(QWidget* eigenaar);
// "Editbookmark1Click": shows the dialog in organise mode as a dialog of the main window, with the current
// page as the target of a new bookmark.
void Editbookmark1Click(TXqHoofdForm& hoofd);
// Shows the dialog in add mode ("Toevoegen bladwijzer") for the current page: the user names the bookmark and
// chooses its folder.
void Addbookmark1Click(TXqHoofdForm& hoofd);

} // namespace halvorin
