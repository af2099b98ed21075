#pragma once

// "Opgaaf van bestuurders": one director of a foreign taxpayer's return. The dialog is set up with the line
// of the director list; it shows and edits that director, steps to the previous or next line with PgUp and
// PgDn (the page form opens the dialog again on that line), and has the page updated when it loses the focus.

#include "forms/dialog_forms.h"
#include "screens/fixed_data_records.h"

#include <QPointer>

class QPushButton;

namespace halvorin {

class TKolomGrid;
class TNewLabel;

class TSpb2Dlg : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TSpb2Dlg(QWidget* eigenaar = nullptr);
    ~TSpb2Dlg() override;

    // Sets the dialog up for a line of the list (director number = index + 1) and the page form that answers
    // its steps.
    void Setup(int index, QWidget* paginaForm);
    int Index() const { return index_; }
    int Nummer() const { return index_ + 1; }
    const TBestuurderVelden& Velden() const { return velden_; }

    void InitVarList() override;
    void CalcPagina() override;
    void UpdateTekst() override;
    void SetHelpContext() override;
    // Leaves the entry cell, hides the dialog and asks the page form for the neighbouring line.
    void Stap(int stap);

    TNewLabel *lblVolgnummer = nullptr, *lblBsnFout = nullptr, *lblAdresMelding = nullptr, *lblAutoMelding = nullptr,
              *lblBsnMelding = nullptr;
    TKolomGrid *kgNaam = nullptr, *kgVoorletters = nullptr, *kgLand = nullptr, *kgAdres = nullptr,
               *kgPostcode = nullptr, *kgGeboorte = nullptr, *kgSofi = nullptr, *kgSalaris = nullptr, *kgUitbetaald = nullptr,
               *kgVastgesteld = nullptr, *kgCatalogus = nullptr, *kgBouwjaar = nullptr, *kgMerk = nullptr,
               *kgAutokosten = nullptr, *kgOnkosten = nullptr, *kgSchuld = nullptr;
    QPushButton *btnVorige = nullptr, *btnVolgende = nullptr;

protected:
    bool ToetsVooraf(QKeyEvent* toets) override;
    void showEvent(QShowEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;

private:
    int index_ = -1;
    bool opgezet_ = false;
    QPointer<QWidget> paginaForm_;
    TBestuurderVelden velden_;
};

} // namespace halvorin
