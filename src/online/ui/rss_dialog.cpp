#include "online/ui/rss_dialog.h"

#include "forms/house_small_controls.h"
#include "forms/main_window.h"
#include "forms/main_window_links.h"
#include "forms/wait_note.h"
#include "foundation/processes.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace halvorin {

namespace {

QString Q(const std::string& t) { return QString::fromStdString(Cp1252ToUtf8(t)); }

// Only a secure web address from the feed is opened, never a file, program or other scheme.
void OpenNieuwsLink(const std::string& link)
{
    if (link.size() > 8 && QString::fromStdString(link).startsWith(QStringLiteral("https:"), Qt::CaseInsensitive))
        OpenLink(link);
}

// Before the note shows, a quick download passes without anything drawn.
constexpr int kNotitieNaMs = 500;

// The main window's news reader: the feed reader behind the main window's interface.
class TRSSNieuwsLezer final : public TRSSReader {
public:
    TRSSNieuwsLezer(const std::atomic<bool>& stop, Terugroep terugroep, std::function<std::string()> url)
        : lezer_(stop, std::move(terugroep), std::string()), url_(std::move(url)) {}
    void Toon(const TRSSVerzoek& v) override
    {
        if (url_)
            lezer_.ZetFeedUrl(url_());
        // The feed's address is a setting; a user who asks for the news is told when it is missing.
        if (lezer_.FeedUrl().empty() && !lezer_.DownloadBezig()) {
            if (!v.B)
                MessageDialog(kGeenNieuwsdienst, mtInformation, mbOKAlleen, 0);
            return;
        }
        // A user who asked for the news waits for it behind a note he can give the wait up with; an automatic
        // run goes on in the background.
        if (lezer_.Start(v.A ? 1 : 0, v.B, v.ProductTekst, v.Filter, v.Titel) == 1 && !v.B)
            WachtMetNotitie({QStringLiteral("RssWachtNotitie"), QStringLiteral("Nieuws"),
                             QStringLiteral("Nieuwsberichten ophalen..."), kNotitieNaMs},
                            [this] { return !lezer_.DownloadBezig(); }, [this] { lezer_.Annuleer(); });
    }
    bool Bezig() const override { return lezer_.DownloadBezig(); }
    std::vector<std::string> Items() const override
    {
        std::vector<std::string> titels;
        if (!lezer_.DownloadBezig())
            for (const TRSSData& d : lezer_.Berichten)
                if (d.Tonen)
                    titels.push_back(d.Titel);
        return titels;
    }
    std::string FeedHost() const override
    {
        return Utf8ToCp1252(QUrl(QString::fromStdString(lezer_.FeedUrl())).host().toStdString());
    }
    std::string FeedAdres() const override { return lezer_.FeedUrl(); }
    // Read only between downloads: the download thread writes it.
    std::string NieuwsteVersie() const override
    {
        return lezer_.DownloadBezig() ? std::string() : lezer_.NieuwsteVersie;
    }
    const TRSSFeedLezer& Lezer() const { return lezer_; }

private:
    TRSSFeedLezer lezer_;
    std::function<std::string()> url_;
};

// The feed address from the main window's settings.
std::string FeedUrlUitInstellingen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* hoofd = dynamic_cast<THlvHoofdForm*>(w))
            return hoofd->LeesString("CorvaneSync", "RSSFeedURL", "");
    return {};
}

} // namespace

TRSSReaderDlg::TRSSReaderDlg(QWidget* eigenaar) : QDialog(eigenaar)
{
    setWindowTitle(QStringLiteral("Belastingadvies & Accountancy nieuws"));
    resize(640, 360);
    LV1 = new THlvNieuwsLijst(this);
    LV1->setColumnCount(2);
    LV1->setHeaderHidden(false);
    LV1->setHeaderLabels({QStringLiteral("Titel"), QStringLiteral("Datum")});
    LV1->header()->setStretchLastSection(false);
    LV1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    LV1->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    LV1->setColumnWidth(1, 150);
    LV1->installEventFilter(this);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    sbLeesVerder = new QPushButton(QStringLiteral("Lees verder..."), this);
    sbLeesVerder->setEnabled(false);
    SpeedButton1 = new QPushButton(QStringLiteral("Sluiten"), this);
    auto* panel = new QHBoxLayout;
    panel->addStretch();
    panel->addWidget(sbLeesVerder);
    panel->addWidget(SpeedButton1);
    auto* hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(0, 0, 0, 0);
    hoofd->setSpacing(0);
    hoofd->addWidget(LV1, 1);
    hoofd->addWidget(StatusBar1);
    auto* knoppen = new QWidget(this);
    panel->setContentsMargins(6, 6, 6, 6);
    knoppen->setLayout(panel);
    hoofd->addWidget(knoppen);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] {
        LV1->setFocus();
        if (LV1->topLevelItemCount() > 0)
            LV1->setCurrentItem(LV1->topLevelItem(0));
    });
    connect(LV1, &QTreeWidget::currentItemChanged, this, [this] { LV1Change(); });
    connect(LV1, &QTreeWidget::itemDoubleClicked, this, [this] { OpenGekozen(); });
    connect(sbLeesVerder, &QPushButton::clicked, this, [this] { OpenGekozen(); });
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::reject);
}

void TRSSReaderDlg::VulLijst(const std::vector<TRSSData>& berichten)
{
    LV1->clear();
    berichten_.clear();
    for (const TRSSData& d : berichten)
        if (d.Tonen)
            berichten_.push_back(d);
    for (std::size_t i = 0; i < berichten_.size(); ++i) {
        auto* rij = new QTreeWidgetItem(LV1, {Q(" " + berichten_[i].Titel), Q(berichten_[i].Datum)});
        rij->setData(0, Qt::UserRole, static_cast<int>(i));
    }
}

int TRSSReaderDlg::ToonBerichten(const std::vector<TRSSData>& berichten)
{
    VulLijst(berichten);
    if (!berichten_.empty())
        exec();
    return 1;
}

void TRSSReaderDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Timer1->start();
}

void TRSSReaderDlg::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TRSSReaderDlg::eventFilter(QObject* o, QEvent* e)
{
    if (o == LV1 && e->type() == QEvent::KeyRelease) {
        const int toets = static_cast<QKeyEvent*>(e)->key();
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            OpenGekozen();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TRSSReaderDlg::LV1Change()
{
    StatusBar1->clearMessage();
    const QTreeWidgetItem* rij = LV1->currentItem();
    if (!rij)
        return;
    const auto i = static_cast<std::size_t>(rij->data(0, Qt::UserRole).toInt());
    if (i < berichten_.size()) {
        StatusBar1->showMessage(Q(berichten_[i].Link));
        sbLeesVerder->setEnabled(true);
    }
}

void TRSSReaderDlg::OpenGekozen()
{
    const QTreeWidgetItem* rij = LV1->currentItem();
    if (!rij)
        return;
    const auto i = static_cast<std::size_t>(rij->data(0, Qt::UserRole).toInt());
    if (i < berichten_.size())
        OpenNieuwsLink(berichten_[i].Link);
}

void InstalleerRSSLezer(std::function<std::string()> feedUrl)
{
    auto& k = HoofdVensterKoppelingen();
    if (!feedUrl)
        feedUrl = FeedUrlUitInstellingen;
    k.MaakRSSReader = [feedUrl](const std::atomic<bool>* stop, TRSSReader::Terugroep terugroep)
        -> std::unique_ptr<TRSSReader> {
        return std::make_unique<TRSSNieuwsLezer>(*stop, std::move(terugroep), feedUrl);
    };
    k.ToonRSSDialoog = [](QWidget* eigenaar, TRSSReader& lezer, const std::string& kop) {
        auto* nieuws = dynamic_cast<TRSSNieuwsLezer*>(&lezer);
        if (!nieuws)
            return;
        TRSSReaderDlg dlg(eigenaar);
        if (!kop.empty())
            dlg.setWindowTitle(Q(kop));
        dlg.ToonBerichten(nieuws->Lezer().Berichten);
    };
}

} // namespace halvorin
