#include "admin/ui/db_list_search_dialog.h"

#include "admin/ui/db_list.h"
#include "admin/ui/db_list_export.h"
#include "admin/ui/db_list_print.h"
#include "database/queries.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "foundation/value_kinds.h"

#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvorin {

namespace {

struct WachtCursor {
    WachtCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WachtCursor() { QApplication::restoreOverrideCursor(); }
};

// The services the lists reach: search, print and export.
class StandaardLijstDiensten final : public TLijstDiensten {
public:
    void Zoeken(THlvDbLijst& lijst) override { LijstZoeken().Zoeken(lijst); }
    void AfdrukDialoog(THlvDbLijst& lijst) override { AfdrukDialoogLijst(lijst); }
    void ExcelExport(THlvDbLijst& lijst) override { ExporteerLijst(lijst); }
    void ZoekTypen(THlvDbLijst& lijst, char letter) override { LijstZoeken().ZoekTypen(lijst, letter); }
};

} // namespace

bool ZoekDeKlant(THlvDbLijst& lijst, const std::string& veld, const std::string& tekst, bool verderEerst,
                 int richting, TSoortVeld soort)
{
    const std::string zoek = ZoekTekstVoorbereid(tekst);
    if (zoek.empty())
        return false;
    bool gevonden = false;
    try {
        lijst.BewaarPositie();
        WachtCursor wacht;
        const int rij = ZoekRij(lijst.RijAantal(), lijst.HuidigeRij(), verderEerst, richting, [&](int r) {
            const ado::Value* waarde = lijst.Veld(r, veld);
            return waarde != nullptr && CheckGevonden(*waarde, soort, zoek);
        });
        if (rij >= 0) {
            lijst.ZetHuidigeRij(rij);
            gevonden = true;
        } else {
            lijst.HerstelPositie();
        }
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout bij zoeken:\r\n") + e.what());
        gevonden = false;
    }
    if (lijst.isEnabled() && lijst.isVisible())
        lijst.setFocus();
    return gevonden;
}

std::vector<TZoekVeld> ZoekVelden(const THlvDbLijst& lijst)
{
    std::vector<TZoekVeld> velden;
    const THlvRijenSet* set = lijst.DataSet();
    const auto* rijen = set != nullptr ? const_cast<THlvRijenSet*>(set)->Rijen() : nullptr;
    const auto& uitgezonderd = lijst.ZoekUitzonderingen();
    for (int k = 0; k < lijst.KolomAantal(); ++k) {
        const TGridKolom& kolom = lijst.Kolommen()[static_cast<std::size_t>(k)];
        if (kolom.Breedte <= 0 ||
            std::any_of(uitgezonderd.begin(), uitgezonderd.end(),
                        [&](const std::string& n) { return GelijkZonderHoofdletters(n, kolom.VeldNaam); }))
            continue;
        TSoortVeld soort = svGeen;
        if (rijen != nullptr)
            for (const auto& veld : rijen->Fields())
                if (GelijkZonderHoofdletters(veld.name, kolom.VeldNaam))
                    soort = SoortVeldVan(veld.type);
        if (soort != svGeen)
            velden.push_back({kolom.VeldNaam, soort, lijst.KolomOmschrijving(k)});
    }
    return velden;
}

// ---- The dialog.

TfrmDbLijstZoeken::TfrmDbLijstZoeken(THlvDbLijst& lijst, std::vector<TZoekVeld> velden)
    : QDialog(&lijst), lijst_(lijst), velden_(std::move(velden))
{
    setWindowTitle(QStringLiteral("Zoeken"));
    QPalette wit = palette();
    wit.setColor(QPalette::Window, Qt::white);
    setPalette(wit);
    setAutoFillBackground(true);

    auto* naarBox = new QGroupBox(QStringLiteral("Zoeken naar"), this);
    auto* naar = new QGridLayout(naarBox);
    zoekenNaar_ = new QButtonGroup(this);
    for (std::size_t i = 0; i < velden_.size(); ++i) {
        auto* knop = new QRadioButton(NaarQString(velden_[i].Omschrijving), naarBox);
        zoekenNaar_->addButton(knop, static_cast<int>(i));
        naar->addWidget(knop, static_cast<int>(i) / 2, static_cast<int>(i) % 2);
    }
    editLabel_ = new QLabel(this);
    edit_ = new QLineEdit(this);
    editLabel_->setBuddy(edit_);
    edit_->installEventFilter(this);
    auto* richtingBox = new QGroupBox(QStringLiteral("Zoekrichting"), this);
    auto* richtingLagen = new QHBoxLayout(richtingBox);
    richting_ = new QButtonGroup(this);
    const char* items[] = {"Omlaag", "Omhoog", "Alles"};
    for (int i = 0; i < 3; ++i) {
        auto* knop = new QRadioButton(QString::fromLatin1(items[i]), richtingBox);
        richting_->addButton(knop, i);
        richtingLagen->addWidget(knop);
    }
    auto* zoeken = new QPushButton(QStringLiteral("Zoeken"), this);
    zoeken->setDefault(true);
    auto* sluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    sluiten->setAutoDefault(false);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    knoppen->addWidget(zoeken);
    knoppen->addWidget(sluiten);
    auto* lagen = new QVBoxLayout(this);
    lagen->addWidget(naarBox);
    lagen->addWidget(editLabel_);
    lagen->addWidget(edit_);
    lagen->addWidget(richtingBox);
    lagen->addLayout(knoppen);
    setMinimumWidth(360);

    connect(zoekenNaar_, &QButtonGroup::idClicked, this, [this](int i) { ZetVeld(i); });
    connect(zoeken, &QPushButton::clicked, this, [this] { Zoek(); });
    connect(sluiten, &QPushButton::clicked, this, &QDialog::reject);
    connect(richting_, &QButtonGroup::idClicked, this, [this] { nieuweZoekactie_ = true; });
    // The caret waits in the search text when the window comes up, so that typing goes there at once.
    edit_->setFocus();
}

TfrmDbLijstZoeken::~TfrmDbLijstZoeken() = default;

void TfrmDbLijstZoeken::ZetVeld(int index)
{
    if (index < 0 || index >= static_cast<int>(velden_.size()))
        return;
    if (QAbstractButton* knop = zoekenNaar_->button(index))
        knop->setChecked(true);
    edit_->clear();
    editLabel_->setText(NaarQString(velden_[static_cast<std::size_t>(index)].Omschrijving));
    nieuweZoekactie_ = true;
}

int TfrmDbLijstZoeken::Veld() const
{
    return zoekenNaar_->checkedId();
}

void TfrmDbLijstZoeken::ZetZoekString(const std::string& tekst)
{
    edit_->setText(NaarQString(tekst));
    edit_->selectAll();
}

std::string TfrmDbLijstZoeken::ZoekString() const
{
    return VanQString(edit_->text());
}

void TfrmDbLijstZoeken::SetZoekRichting(int richting)
{
    switch (richting) {
    case kZoekOmlaag: richting_->button(0)->setChecked(true); break;
    case kZoekOmhoog: richting_->button(1)->setChecked(true); break;
    case kZoekAlles: richting_->button(2)->setChecked(true); break;
    default: throw std::runtime_error("Foutieve value in SetZoekRichting");
    }
}

int TfrmDbLijstZoeken::GetZoekRichting() const
{
    switch (richting_->checkedId()) {
    case 0: return kZoekOmlaag;
    case 1: return kZoekOmhoog;
    case 2: return kZoekAlles;
    default: throw std::runtime_error("Foutieve ItemIndex in rgRichting");
    }
}

bool TfrmDbLijstZoeken::Zoek()
{
    const int index = Veld();
    std::string tekst = Trim(ZoekString());
    if (tekst.empty() || index < 0)
        return false;
    const TZoekVeld& veld = velden_[static_cast<std::size_t>(index)];
    std::int64_t getal = 0;
    if (veld.Soort == svGeheel && !IsGeheelGetal(tekst, getal)) {
        MessageDialog("U heeft geen geldig getal ingevoerd", mtWarning, mbOKAlleen, 0);
        return false;
    }
    if (veld.Soort == svDatum) {
        if (!NormaliseerDatum(tekst, valDatumEE)) {
            MessageDialog("U heeft een ongeldige datum ingevuld", mtWarning, mbOKAlleen, 0);
            return false;
        }
        edit_->setText(NaarQString(tekst));
    }
    int richting = GetZoekRichting();
    if (!nieuweZoekactie_ && richting == kZoekAlles)
        richting = kZoekOmlaag;
    if (ZoekDeKlant(lijst_, veld.Naam, tekst, !nieuweZoekactie_, richting, veld.Soort)) {
        nieuweZoekactie_ = false;
        HoudRijInZicht();
        return true;
    }
    MessageDialog(VanQString(editLabel_->text()) + " \"" + tekst + "\" niet gevonden.", mtInformation, mbOKAlleen,
                  0);
    return false;
}

void TfrmDbLijstZoeken::HoudRijInZicht()
{
    const int rij = lijst_.HuidigeRij();
    if (rij < 0 || !isVisible() || !lijst_.isVisible())
        return;
    QWidget* zicht = lijst_.viewport();
    const QRect inZicht(0, lijst_.rowViewportPosition(rij), zicht->width(), lijst_.rowHeight(rij));
    const QRect rijOpScherm(zicht->mapToGlobal(inZicht.topLeft()), inZicht.size());
    const QRect kader = frameGeometry();
    if (!kader.intersects(rijOpScherm))
        return;
    const QScreen* scherm = QGuiApplication::screenAt(rijOpScherm.center());
    if (!scherm)
        scherm = screen();
    const QRect werk = scherm ? scherm->availableGeometry() : QRect();
    constexpr int kAfstand = 4;
    int boven = rijOpScherm.bottom() + 1 + kAfstand;
    if (werk.isValid() && boven + kader.height() > werk.bottom() + 1)
        boven = rijOpScherm.top() - kAfstand - kader.height();
    if (werk.isValid())
        boven = std::max(boven, werk.top());
    move(kader.left(), boven);
}

bool TfrmDbLijstZoeken::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    if (object == edit_ && gebeurtenis->type() == QEvent::KeyPress) {
        auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        const QString tekst = toets->text();
        const int index = Veld();
        if (tekst.size() == 1 && tekst[0] >= QLatin1Char('!') && tekst[0] <= QLatin1Char('~'))
            nieuweZoekactie_ = true;
        if (index >= 0 && tekst.size() == 1 && tekst[0].isPrint()) {
            const TSoortVeld soort = velden_[static_cast<std::size_t>(index)].Soort;
            const QChar c = tekst[0];
            const bool cijfer = c.isDigit();
            const bool toegestaan = soort == svGeheel   ? cijfer || c == QLatin1Char('-')
                                    : soort == svDatum ? cijfer || c == QLatin1Char('/') || c == QLatin1Char('-') ||
                                                             c == QLatin1Char(' ')
                                                       : true;
            if (!toegestaan) {
                QApplication::beep();
                return true;
            }
        }
    }
    return QDialog::eventFilter(object, gebeurtenis);
}

// ---- The service.

TLijstZoeken::TLijstZoeken()
{
    Klok = [] {
        static QElapsedTimer klok;
        if (!klok.isValid())
            klok.start();
        return static_cast<double>(klok.elapsed()) / 1000.0;
    };
    ToonDialoog = [](TfrmDbLijstZoeken& dialoog) { dialoog.exec(); };
}

void TLijstZoeken::Zoeken(THlvDbLijst& lijst)
{
    std::vector<TZoekVeld> velden = ZoekVelden(lijst);
    if (velden.empty())
        return;
    TIniFile* ini = LijstGebruikersIni();
    const std::string sectie = lijst.IniSection;
    const std::string zoekVeld = ini ? ini->ReadString(sectie, "ZoekVeld", "") : std::string();
    const std::string zoekString = ini ? ini->ReadString(sectie, "ZoekString", "") : std::string();
    const int richting = ini ? ini->ReadInteger(sectie, "ZoekRichting", 1) : 1;
    TfrmDbLijstZoeken dialoog(lijst, velden);
    int index = 0;
    for (std::size_t i = 0; i < velden.size(); ++i)
        if (GelijkZonderHoofdletters(velden[i].Naam, zoekVeld))
            index = static_cast<int>(i);
    dialoog.ZetVeld(index);
    dialoog.ZetZoekString(zoekString);
    dialoog.SetZoekRichting(richting == 1 ? kZoekOmlaag : richting == 2 ? kZoekOmhoog : kZoekAlles);
    ToonDialoog(dialoog);
    if (ini != nullptr && !sectie.empty()) {
        const int gekozen = dialoog.Veld();
        ini->WriteString(sectie, "ZoekVeld", gekozen >= 0 ? velden[static_cast<std::size_t>(gekozen)].Naam : "");
        ini->WriteString(sectie, "ZoekString", dialoog.ZoekString());
        ini->WriteInteger(sectie, "ZoekRichting", dialoog.GetZoekRichting());
    }
}

void TLijstZoeken::ZoekTypen(THlvDbLijst& lijst, char letter)
{
    if (lijst.VeldKlantNaam.empty())
        return;
    bool verderEerst = false;
    const std::string tekst = typVooruit_.Letter(letter, Klok(), verderEerst);
    typVooruit_.Resultaat(ZoekDeKlant(lijst, lijst.VeldKlantNaam, tekst, verderEerst, kZoekOmlaag, svTekst));
}

TLijstZoeken& LijstZoeken()
{
    static TLijstZoeken zoeken;
    return zoeken;
}

void InstalleerLijstZoeken()
{
    static StandaardLijstDiensten diensten;
    InstalleerLijstDiensten(&diensten);
}

} // namespace halvorin
