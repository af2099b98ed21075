#pragma once

// "Deelnemingen": the eighth page form of the return. One page lists the participation list of the return in a
// read-only list view that sorts by any of its four columns; its buttons edit, add, insert, delete and move
// rows, each acting on the row shown on the selected line whatever the order of the view. A row is edited in
// TSpDeelDlg. The form keeps only the sort column and direction.

#include "screens/ui/table_page_form.h"

class QTreeWidget;

namespace halvorin {

class TNewLabel;

class TsubFrmDochters : public TTabelPaginaForm {
    Q_OBJECT
public:
    explicit TsubFrmDochters(QWidget* ouder = nullptr);
    ~TsubFrmDochters() override;

    void CalcPagina() override;
    void CalcForm() override;
    void BuildArray() override;

    // The list operations.
    void ListViewClick();
    void Bewerken();
    void Toevoegen();
    void Invoegen();
    void Verwijderen();
    void Omhoog();
    void Omlaag();
    // A click on a column heading.
    void KolomKlik(int kolom);

    int SorteerKolom() const { return sorteerKolom_; }
    bool Aflopend() const { return aflopend_; }
    // The row shown on the selected line, or -1 when no line is selected.
    int GeselecteerdeRij() const;

    QTreeWidget* lvDeelneming = nullptr;
    TNewLabel* lbLink = nullptr;

protected:
    void VoorKoppelen() override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    // Rebuilds the list view; first the list drops its empty rows and gets one new one at the end.
    void VulLijst(bool opruimen = true);
    void OpenHuidige();

    int sorteerKolom_ = 0;
    bool aflopend_ = false;
};

// The maker for the main form's slot 8.
THlvSubForm* MaakDeelnemingenForm(QWidget* ouder);

} // namespace halvorin
