#pragma once

// "Andere specificaties": the ninth page form of the return, with 21 pages: the shareholders, the relief of
// double taxation, the holding activities, the tonnage tax, the innovation box, arbitrary depreciation, fines,
// non-deductible costs, separated private assets and the interest-deduction limitation. Thirteen pages show a
// list of the return in a read-only list view whose rows are edited in a row dialog; the other pages bind
// their controls to the return's values. The form keeps no data of its own.

#include "screens/ui/table_page_form.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class QTreeWidget;

namespace halvorin {

class TCalcLabel;
class TKolomGrid;
class THlvRadioGroup;
class TNewLabel;

class TSubFormOthers : public TTabelPaginaForm {
    Q_OBJECT
public:
    static constexpr int kPaginas = 21;
    static constexpr int kPaginaCode = 9000;

    explicit TSubFormOthers(QWidget* ouder = nullptr);
    ~TSubFormOthers() override;

    void CalcPagina() override;
    void CalcForm() override;
    void UpdateTekst() override;
    void BouwTocRecs() override;
    void BuildArray() override;
    void SetAlmanakContext() override;

    // The shared list handlers; they act on the current page's list and do nothing on a page without one.
    void ListViewClick();
    void ListViewDblClick();
    void Bewerken();
    void Toevoegen();
    void Invoegen();
    void Verwijderen();
    void Omhoog();
    void Omlaag();

    // The list view of a page, or nullptr for a page without a list.
    QTreeWidget* LijstView(int pagina) const;

    // Controls the tests look at.
    TCalcLabel* clOpgaaf11 = nullptr;
    TCalcLabel* clSpec3 = nullptr;
    TCalcLabel* clTotZee = nullptr;
    TNewLabel* lbGobainKop = nullptr;
    TNewLabel* lbGobain = nullptr;
    THlvRadioGroup* rgGobain = nullptr;
    TNewLabel* lbInvoer = nullptr;
    TNewLabel* lbFunctioneel6 = nullptr;
    std::array<TNewLabel*, 3> lbEigenToelichting{};
    std::array<TKolomGrid*, 3> kgModelB{};
    TNewLabel* lbZonderResultaat = nullptr;
    THlvRadioGroup* rgZonderResultaat = nullptr;
    std::vector<QWidget*> modelBVraag2, modelBVraag3, modelBVraag3a;
    std::vector<QWidget*> forfait, forfaitZonderSamenwerking, samenwerking;
    std::vector<QWidget*> belangenwijziging18;
    TKolomGrid* kgRabFE = nullptr;
    std::vector<QWidget*> rabFeKoppen;
    TNewLabel* lbSplits = nullptr;
    TNewLabel* lbRuimte = nullptr;
    TKolomGrid* kgRuimteDitJaar = nullptr;
    TKolomGrid* kgRuimteBijWisseling = nullptr;
    TNewLabel* lbRatio = nullptr;
    TNewLabel* lbRenteGeldleningen = nullptr;

protected:
    void VoorKoppelen() override;

private:
    // What a list page needs of its list.
    struct TLijstPagina {
        QTreeWidget* View = nullptr;
        int DialoogPagina = -1;   // page of the row dialog; -1: the shareholder dialog
        std::function<int()> Aantal;
        std::function<void()> Normaliseer;
        std::function<int&()> Index;
        // The texts of the columns after "Nr." and whether the row gets the mark " ?".
        std::function<std::vector<std::string>(int)> Kolommen;
        std::function<bool(int)> Markering;
        std::function<void(int)> Verwijder;
        std::function<void(int, int)> Verplaats;
        std::function<void(int, int)> Wissel;
    };
    template <class Lijst>
    void LijstPagina(int pagina, int dialoogPagina, std::function<Lijst*()> lijst,
                     const std::vector<std::string>& koppen, std::function<bool(Lijst&, int)> markering,
                     std::function<std::vector<std::string>(Lijst&, int)> kolommen, int y, int hoogte = 260);
    TLijstPagina* HuidigeLijst();
    void VulLijst(TLijstPagina& l);
    int Geselecteerd() const;
    void OpenRij();

    void BouwLijstPaginas();
    void BouwPagina1();
    void BouwPagina6();
    void BouwPagina7();
    void BouwPagina10();
    void BouwPagina12();
    void BouwPagina17();
    void BouwPagina18();
    void BouwPagina19();
    void BouwPagina20();
    void BouwLinks();
    // The visibility and enabling rules of the field pages 10, 12, 18, 19 and 20.
    void PaginaRegels();

    std::array<TLijstPagina, kPaginas> lijsten_;
};

// A value of the return named by its key (BiljetArray, VpArray or GwwArray), and a JaNee answer by its key.
TBedragRef BedragVan(const char* sleutel);
TTekstRef JaNeeVan(const char* sleutel);

// The maker for the main form's slot 9.
THlvSubForm* MaakAndereSpecificatiesForm(QWidget* ouder);

} // namespace halvorin
