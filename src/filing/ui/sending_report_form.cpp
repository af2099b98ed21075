/*
 * Shows the marks and the letter choice of the sending report and keeps them in the settings. The
 * constructor builds one check box per entry of VerslagMarkeringen, in index order, and FormCreate
 * then fills the boxes from a TVerslagVoorkeur. The destructor runs FormDestroy, which gathers the
 * boxes into a new TVerslagVoorkeur and stores it, so saving depends on the form being destroyed
 * and not on the button that closed it. Marks and rbBrief must therefore be filled before
 * FormCreate runs.
 */
#include "filing/ui/sending_report_form.h"
#include "foundation/service_slots.h"

#include "foundation/ini_file.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <map>

namespace halvorin {

TVerzendVerslag::TVerzendVerslag(QWidget* ouder, TIniFile* instellingen, const std::string& sectie,
                                 const std::string& dirBrieven)
    : QDialog(ouder), ini_(instellingen), sectie_(sectie)
{
    setObjectName(QStringLiteral("VerzendVerslag"));
    setWindowTitle(QStringLiteral("Verzendverslag voorkeur"));
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(new QLabel(QStringLiteral("Markeer af te drukken onderdelen van verzendverslag"), this));

    auto* kolommen = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    std::map<std::string, QVBoxLayout*> groepen;
    // The title is also the key in groepen, trailing spaces included. A mark's Groep must match it
    // exactly, because operator[] would add a null layout for an unknown title.
    const auto groep = [&](const char* titel, QBoxLayout* waar) {
        auto* box = new QGroupBox(NaarQString(titel), this);
        auto* laag = new QVBoxLayout(box);
        waar->addWidget(box);
        groepen[titel] = laag;
        return laag;
    };
    QVBoxLayout* brieven = groep("Brieven  ", links);
    groep("Aangiftebiljet  ", links);
    groep("Jaarstukken", links);
    links->addStretch(1);
    kolommen->addLayout(links);
    groep("Specificaties", kolommen);
    hoofd->addLayout(kolommen);

    for (int i = 0; i < vmAantal; ++i) {
        const TVerslagMarkering& m = VerslagMarkeringen()[static_cast<std::size_t>(i)];
        auto* box = new QCheckBox(NaarQString(m.Caption), this);
        box->setObjectName(QLatin1String(m.Naam));
        groepen[m.Groep]->addWidget(box);
        Marks[static_cast<std::size_t>(i)] = box;
        // The three letter choices come directly under the mark for letters. They end up in the
        // same group box, which makes them exclude each other.
        if (i == vmBrieven) {
            auto* rij = new QHBoxLayout;
            const char* namen[] = {"Brief 1", "Brief 2", "Brief3"};
            for (int b = 0; b < 3; ++b) {
                rbBrief[static_cast<std::size_t>(b)] = new QRadioButton(QLatin1String(namen[b]), this);
                rbBrief[static_cast<std::size_t>(b)]->setObjectName(QStringLiteral("rbBrief%1").arg(b + 1));
                rij->addWidget(rbBrief[static_cast<std::size_t>(b)]);
            }
            brieven->addLayout(rij);
        }
    }
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    ebClose = new QPushButton(QStringLiteral("&Sluit"), this);
    ebClose->setObjectName(QStringLiteral("ebClose"));
    knoppen->addWidget(ebClose);
    hoofd->addLayout(knoppen);
    connect(ebClose, &QPushButton::clicked, this, &QDialog::accept);

    for (int b = 0; b < 3; ++b)
        BriefBestanden[static_cast<std::size_t>(b)] = BriefBestand(dirBrieven, b + 1);
    FormCreate();
}

TVerzendVerslag::~TVerzendVerslag()
{
    // The boxes are child widgets that Qt deletes only in the base class destructor, so they can
    // still be read here.
    FormDestroy();
}

void TVerzendVerslag::FormCreate()
{
    TVerslagVoorkeur v;
    if (ini_)
        v.Laad(*ini_, sectie_);
    for (int i = 0; i < vmAantal; ++i)
        Marks[static_cast<std::size_t>(i)]->setChecked(v.Mark[static_cast<std::size_t>(i)]);
    // BriefIdx counts from 1 and the array from 0, so the stored value must lie in 1 to 3.
    rbBrief[static_cast<std::size_t>(v.BriefIdx - 1)]->setChecked(true);
}

void TVerzendVerslag::FormDestroy()
{
    if (!ini_)
        return;
    TVerslagVoorkeur v;
    for (int i = 0; i < vmAantal; ++i)
        v.Mark[static_cast<std::size_t>(i)] = Marks[static_cast<std::size_t>(i)]->isChecked();
    // With no button checked, the first letter is stored.
    v.BriefIdx = rbBrief[1]->isChecked() ? 2 : rbBrief[2]->isChecked() ? 3 : 1;
    v.Bewaar(*ini_, sectie_);
}

HLV_INGANG(std::function<int(TVerzendVerslag&)>, VerzendVerslagModaal, [](TVerzendVerslag& f) { return f.exec(); });

void ToonVerzendVerslagVoorkeur(QWidget* eigenaar)
{
    const TVerslagOmgeving omgeving = HuidigeVerslagOmgeving();
    TVerzendVerslag form(eigenaar, omgeving.Instellingen, omgeving.Sectie, omgeving.DirBrieven);
    VerzendVerslagModaal()(form);
}

} // namespace halvorin
