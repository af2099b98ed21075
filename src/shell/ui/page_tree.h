#pragma once

// TfrmHlvTreeView: the page tree in the main window's tree panel. It shows the pages of the current page form
// as a tree built from the main window's table of contents (levels 2 and deeper; a record of level n goes
// under the last record of level n - 1), marks each item with its page's warning state and switches pages when
// the user selects an item. The main window drives it through hooks: rebuild for a page form, select the
// current entry, refresh the states, apply the colour scheme and take the focus.

#include "forms/page_forms.h"

#include <map>
#include <set>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace halvorin {

class THlvHoofdForm;

class TfrmHlvTreeView : public THlvChildForm {
    Q_OBJECT
public:
    explicit TfrmHlvTreeView(THlvHoofdForm& hoofd, QWidget* ouder = nullptr);
    ~TfrmHlvTreeView() override;

    // Columns: caption, first state, second state, table-of-contents index (hidden).
    enum { kolCaption = 0, kolStatus1 = 1, kolStatus2 = 2, kolIndex = 3 };
    static constexpr int kStatusBreedte = 24;

    // ---- The hooks.
    void ZetKleuren();
    void SetSelected(int tocNr);
    void Vul(int subFormIndex);
    void GeefFocus();
    void VernieuwStatus();

    // The state icon a node shows now (its page's state, or its highest descendant's while collapsed).
    int StatusVanKnoop(QTreeWidgetItem* knoop, int kolom) const;
    int TocIndexVan(QTreeWidgetItem* knoop) const;
    QTreeWidgetItem* ZoekKnoop(int tocNr) const;
    // Whether the second state column is shown (off in this program).
    bool TweedeStatus = false;
    bool Bijwerken() const { return bijwerken_; }
    int CaptionBreedte() const;
    // The width the tree needs to show the captions of every tab's pages in full (the same for every tab,
    // so that changing tab does not move the splitter).
    int BenodigdeBreedte() const;

    QTreeWidget* cxTreeList1 = nullptr;

    void UpdateVerzoek() override {}

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
    void showEvent(QShowEvent* gebeurtenis) override;
    void resizeEvent(QResizeEvent* gebeurtenis) override;

private:
    void SelectieGewijzigd();
    void TekenStatussen();
    void ZetBreedtes();
    bool Toets(int toets);

    THlvHoofdForm& hoofd_;
    bool bijwerken_ = false;
    bool kolommenGemaakt_ = false;
    // The user's last act in the tree was a mouse press (not a key): a page he cannot open says why.
    bool muisKeuze_ = false;
    // The page form the tree was last built for (-1: none yet), and per page form the table-of-contents indices
    // of the nodes that were expanded when the tree last showed it: a tab the user comes back to shows them so.
    int gevuldVoor_ = -1;
    std::map<int, std::set<int>> uitgeklapt_;
};

// Registers the tree as the main window's tree window and connects its hooks when the main window makes it.
void InstalleerPaginaBoom();

} // namespace halvorin
