#pragma once

// Searching a database list: ZoekDeKlant over the list's rows, the search dialog "Zoeken" over its text,
// number and date columns, and the type-ahead of client names. Installed as the lists' search service.

#include "admin/db_list_search.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace halvorin {

class THlvDbLijst;

// Searches the list's column for the text in the direction; found: the marks cleared and the row current and
// marked. Not found: the list stands where it stood. Errors are reported ("Fout bij zoeken:").
bool ZoekDeKlant(THlvDbLijst& lijst, const std::string& veld, const std::string& tekst, bool verderEerst,
                 int richting, TSoortVeld soort);

// A searchable column of a list: its field name, kind and description.
struct TZoekVeld {
    std::string Naam;
    TSoortVeld Soort = svGeen;
    std::string Omschrijving;
};
// The list's visible columns that can be searched, in column order, without the excluded ones.
std::vector<TZoekVeld> ZoekVelden(const THlvDbLijst& lijst);

class TfrmDbLijstZoeken : public QDialog {
public:
    TfrmDbLijstZoeken(THlvDbLijst& lijst, std::vector<TZoekVeld> velden);
    ~TfrmDbLijstZoeken() override;

    void ZetVeld(int index);
    int Veld() const;
    void ZetZoekString(const std::string& tekst);
    std::string ZoekString() const;
    // Directions 1, 2, 0 on the items "Omlaag", "Omhoog", "Alles".
    void SetZoekRichting(int richting);
    int GetZoekRichting() const;
    // "Zoeken": true when a row was found; the dialog then moves off the found row when it covered it.
    bool Zoek();
    // Moves the dialog (as little as it takes: below the row, else above it, on the row's screen) so that the
    // list's current row is not under it.
    void HoudRijInZicht();

    const std::vector<TZoekVeld>& Velden() const { return velden_; }
    QLineEdit* Edit() const { return edit_; }
    QLabel* EditLabel() const { return editLabel_; }

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    THlvDbLijst& lijst_;
    std::vector<TZoekVeld> velden_;
    bool nieuweZoekactie_ = true;
    QButtonGroup* zoekenNaar_ = nullptr;
    QButtonGroup* richting_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QLabel* editLabel_ = nullptr;
};

// The lists' search service: Ctrl+F and the type-ahead (printing and export stay with their own service).
// The clock (seconds) can be replaced for tests.
class TLijstZoeken {
public:
    // Ctrl+F: the dialog over the searchable columns with the user's last search; those are stored again
    // whatever closed it. A list without searchable columns answers with nothing.
    void Zoeken(THlvDbLijst& lijst);
    void ZoekTypen(THlvDbLijst& lijst, char letter);

    std::function<double()> Klok;
    // Runs the dialog; tests replace it.
    std::function<void(TfrmDbLijstZoeken&)> ToonDialoog;

    TLijstZoeken();

private:
    TTypVooruit typVooruit_;
};

// Installs the search, print and export services of every database list (at start-up).
void InstalleerLijstZoeken();
TLijstZoeken& LijstZoeken();

} // namespace halvorin
