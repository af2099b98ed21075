#pragma once

// The labels of the annual-accounts overview and section pages: each profit row's caption beside its line
// (a click opens the row's page), the section lines of "Balans" and "Winstberekening" (a click opens the
// section page) and the total pairs (this year, last year) bound to the totals of the package shown.

#include <QObject>

#include <vector>

class QWidget;

namespace halvorin {

class TCalcLabel;
class THlvNb;
class TNewLabel;
class TSubFrmJaarstuk;

class TJaarstukTotalen : public QObject {
    Q_OBJECT
public:
    // Lays the grids of the section pages out beside their captions; run after the section extras exist,
    // so that pages with extra columns keep them inside the page.
    TJaarstukTotalen(TSubFrmJaarstuk* form, THlvNb* nb);

    struct TTotaalRegel {
        int Sleutel;
        TNewLabel* Label;
        TCalcLabel* DitJaar;
        TCalcLabel* VorigJaar;
    };
    // The total lines of a notebook page.
    const std::vector<TTotaalRegel>& Regels(int notebookPagina) const;
    // The caption labels of the rows (Tag = row number) and the section labels (Tag = page number).
    std::vector<TNewLabel*> RijLabels;
    std::vector<TNewLabel*> SectieLabels;

    // Binds the total pairs of the page to the totals of the package (-1 the consolidated or only one).
    void Koppel(int notebookPagina, int pakketIndex);

private:
    void LegSectiePaginaUit(int sectie);
    void PlaatsSectiePagina(int notebookPagina);
    void BouwOverzicht(int notebookPagina, const std::vector<int>& sleutels);
    TTotaalRegel& NieuweRegel(int notebookPagina, int sleutel, const char* tekst, int x1, int x2, int y);

    TSubFrmJaarstuk* form_;
    THlvNb* nb_;
    std::vector<std::vector<TTotaalRegel>> regels_;
};

} // namespace halvorin
