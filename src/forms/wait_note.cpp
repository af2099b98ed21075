#include "forms/wait_note.h"

#include "foundation/ui/deferred_work.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSize>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace halvorin {

namespace {

constexpr int kKijkElkeMs = 15;

// The notes up now, innermost last.
std::vector<QPointer<QDialog>>& Getoond()
{
    static std::vector<QPointer<QDialog>> getoond;
    return getoond;
}

// Runs the event loop until klaar() holds, or until the time is up when ms >= 0.
void DraaiTot(const std::function<bool()>& klaar, int ms, QEventLoop::ProcessEventsFlags vlaggen)
{
    if (klaar())
        return;
    QEventLoop lus;
    QTimer kijk;
    QObject::connect(&kijk, &QTimer::timeout, &lus, [&] {
        if (klaar())
            lus.quit();
    });
    kijk.start(kKijkElkeMs);
    QTimer einde;
    if (ms >= 0) {
        einde.setSingleShot(true);
        QObject::connect(&einde, &QTimer::timeout, &lus, &QEventLoop::quit);
        einde.start(ms);
    }
    lus.exec(vlaggen);
}

} // namespace

void WachtMetNotitie(const TWachtNotitie& soort, const std::function<bool()>& klaar,
                     const std::function<void()>& annuleer)
{
    QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) {
        // Off the screen's thread there is nothing to keep going.
        while (!klaar())
            QThread::msleep(kKijkElkeMs);
        return;
    }
    // The loops below run no other work under the waiting action: no user input (first none at all, then only
    // into the modal note), no posted program message and no tick of a window's timer (the automatic save, the
    // connection's look). Those wait until the action has ended.
    TWerkWachtOpActie actie;
    if (soort.naMs > 0)
        DraaiTot(klaar, soort.naMs, QEventLoop::ExcludeUserInputEvents);
    if (klaar())
        return;
    QDialog notitie(QApplication::activeWindow());
    notitie.setObjectName(soort.naam);
    notitie.setWindowTitle(soort.titel);
    notitie.setWindowModality(Qt::ApplicationModal);
    notitie.setWindowFlags(notitie.windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    auto* kolom = new QVBoxLayout(&notitie);
    auto* tekst = new QLabel(soort.tekst, &notitie);
    tekst->setObjectName(QStringLiteral("LMelding"));
    // The text may carry names another program gave itself: shown as they are, never read as markup.
    tekst->setTextFormat(Qt::PlainText);
    kolom->addWidget(tekst);
    auto* balk = new QProgressBar(&notitie);
    balk->setRange(0, 0);   // busy: no end known
    balk->setTextVisible(false);
    kolom->addWidget(balk);
    auto* rij = new QHBoxLayout;
    rij->addStretch();
    auto* knop = new QPushButton(QStringLiteral("Annuleren"), &notitie);
    knop->setObjectName(QStringLiteral("bbAnnuleren"));
    rij->addWidget(knop);
    kolom->addLayout(rij);
    QObject::connect(knop, &QPushButton::clicked, &notitie, [&] {
        knop->setEnabled(false);
        tekst->setText(QStringLiteral("Verbinding wordt afgebroken..."));
        annuleer();
    });
    // Escape and closing the note cancel as well.
    QObject::connect(&notitie, &QDialog::rejected, &notitie, [&] {
        if (knop->isEnabled())
            knop->click();
        notitie.show();
    });
    notitie.resize(320, notitie.sizeHint().height());
    Getoond().push_back(&notitie);
    TWerkWachtOpActie naastNotitie(&notitie);
    notitie.show();
    DraaiTot(
        [&] {
            if (klaar())
                return true;
            if (soort.tekstNu && knop->isEnabled()) {
                const QString nu = soort.tekstNu();
                if (nu != tekst->text()) {
                    tekst->setText(nu);
                    const QSize maat = notitie.sizeHint();
                    notitie.resize(std::max(notitie.width(), maat.width()), maat.height());
                }
            }
            return false;
        },
        -1, QEventLoop::AllEvents);
    Getoond().pop_back();
    notitie.hide();
}

QWidget* GetoondeWachtNotitie(const QString& naam)
{
    for (auto it = Getoond().rbegin(); it != Getoond().rend(); ++it)
        if (*it && (*it)->objectName() == naam)
            return it->data();
    return nullptr;
}

} // namespace halvorin
