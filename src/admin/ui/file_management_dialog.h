#pragma once

// TdlgBestandsbeheerDBVPB, the file-management list over this program's return documents in the office
// database: a multi-select grid (locked rows underlined, read-only rows italic, converted rows grey) sorted
// by a title click, a search, list settings kept per user in section "Bestandsbeheer", printing, and a batch
// template that runs one operation over every chosen document (confirm, process each, show the results).
// The base never processes: a subclass fills in the template's virtual operations.

#include "admin/file_management.h"

#include <QColor>
#include <QDialog>
#include <QFont>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace halvorin {

class THlvStatusBar;
class THlvDataSet;
class THlvDbGrid;
class TBestandsbeheerGrid;

// Sets (true) and clears (false) the main form's BatchModus and VerwerkingBezig around a batch run; by default
// those of the program's main form, when there is one. Tests install a recording one.
std::function<void(bool aan)>& BestandsbeheerBatchVlaggen();

class TdlgBestandsbeheerDBVPB : public QDialog {
    Q_OBJECT
public:
    explicit TdlgBestandsbeheerDBVPB(QWidget* eigenaar = nullptr);
    ~TdlgBestandsbeheerDBVPB() override;

    THlvDbGrid* DBgridKlanten = nullptr;
    QProgressBar* gauge = nullptr;
    QPushButton* bbStop = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;
    QPushButton* bbHelp = nullptr;
    QPushButton* bbSelectie = nullptr;
    QPushButton* bbTerug = nullptr;
    QPushButton* bbInstellingen = nullptr;
    QPushButton* bbAfdrukken = nullptr;
    QPushButton* bbStopZoeken = nullptr;
    THlvStatusBar* HlvStatusBar = nullptr;
    QLabel* panel0 = nullptr;
    QLabel* panel1 = nullptr;
    QLabel* simpelPaneel = nullptr;

    std::vector<std::string> Resultaten;
    bool Stop = false;
    std::string HuidigBestand;
    std::int32_t HuidigDocumentID = 0;
    std::string SorteerOp = kStandaardSorteerOp;
    bool ZoekActief = false;
    TBBInstellingen Instellingen;
    TZoekvoorwaarden Zoekvoorwaarden;
    // The main form's document type.
    std::string SoortDocument;

    // Clears search and settings, reads the kept settings and sort clause, fits the form to its columns.
    virtual void Initialiseer();

    // ---- The template.
    virtual std::string SoortDocumentConditie();
    virtual void Verwerk();
    virtual bool BevestigVerwerking();
    virtual void ToonVerwerkingsresultaat();
    // The result line of the document in HuidigDocumentID / HuidigBestand; may raise.
    virtual std::string VerwerkDocument();
    // The confirmation dialog over the chosen rows; true after "&Ja", and then map is the dialog's folder.
    virtual bool VraagBevestiging(const std::string& caption, const std::string& kop, bool metMap, std::string& map,
                                  const std::string& vraag);

    // The line of a chosen row in the confirmation: its file name padded to 40.
    virtual std::string BevestigingsRegel(int rij) const;

    void ZetOkKnop(int index, const std::string& caption);
    // Builds and runs the list's statement and shows the count or the search in the status bar.
    void Verversen();
    void PasAfmetingAan();

    void DBGridKlantenTitleClick(int kolom);
    // A double click at y (grid coordinates): a run unless it lies on the title row.
    void DBgridKlantenDblClick(int y);
    void bbSelectieClick();
    void bbOkClick();
    void bbStopClick();
    void bbStopZoekenClick();
    void bbInstellingenClick();
    void bbAfdrukkenClick();

    // The list's rows as read.
    int RijAantal() const;
    // A cell's text by field name, the calculated "FiNumStr" and "Gewijzigd" included.
    std::string CelTekst(int rij, const std::string& veld) const;
    // How a data cell is drawn.
    struct TCelStijl {
        bool Onderstreept = false;
        bool Cursief = false;
        QColor Tekst;
        QColor Achter;
    };
    TCelStijl CelStijl(int rij, bool gemarkeerd) const;
    // The chosen rows (the current one included), in list order.
    std::vector<int> GekozenRijen() const;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void done(int resultaat) override;
    void reject() override;

private:
    friend class TBestandsbeheerGrid;
    void FormClose();
    void ToonKnoppen(bool bezig);

    std::unique_ptr<THlvDataSet> query_;
    bool getoond_ = false;
    bool gesloten_ = false;
    bool bezig_ = false;
};

} // namespace halvorin
