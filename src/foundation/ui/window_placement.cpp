#include "foundation/ui/window_placement.h"

#include "foundation/ui/screen_routines_ui.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace halvorin {

QScreen* SchermVanEigenaar(const QWidget& venster)
{
    const QWidget* eigenaar = venster.parentWidget() ? venster.parentWidget()->window() : nullptr;
    if (!eigenaar || eigenaar == &venster)
        eigenaar = ApplicatieHoofdForm.data();
    if (eigenaar && eigenaar != &venster && eigenaar->isVisible()) {
        // The screen that holds the middle of the owner, so that a window across two screens counts for the
        // one it mostly stands on.
        if (QScreen* scherm = QGuiApplication::screenAt(eigenaar->frameGeometry().center()))
            return scherm;
        if (eigenaar->screen())
            return eigenaar->screen();
    }
    if (venster.screen())
        return venster.screen();
    return QGuiApplication::primaryScreen();
}

namespace {

QMargins EigenRand(const QWidget& venster)
{
    const QRect frame = venster.frameGeometry();
    const QRect binnen = venster.geometry();
    return {std::max(0, binnen.left() - frame.left()), std::max(0, binnen.top() - frame.top()),
            std::max(0, frame.right() - binnen.right()), std::max(0, frame.bottom() - binnen.bottom())};
}

} // namespace

bool VensterRandBekend(const QWidget& venster)
{
    return !EigenRand(venster).isNull();
}

QMargins VensterRand(const QWidget& venster)
{
    const QMargins eigen = EigenRand(venster);
    if (!eigen.isNull() || !venster.isWindow() || (venster.windowFlags() & Qt::FramelessWindowHint))
        return eigen;
    const QWidget* eigenaar = venster.parentWidget() ? venster.parentWidget()->window() : nullptr;
    if (!eigenaar || eigenaar == &venster || !eigenaar->isVisible())
        eigenaar = ApplicatieHoofdForm.data();
    if (eigenaar && eigenaar != &venster && eigenaar->isVisible())
        return EigenRand(*eigenaar);
    return {};
}

void PlaatsOpScherm(QWidget& venster, bool centreer)
{
    QScreen* scherm = SchermVanEigenaar(venster);
    if (!scherm || !venster.isWindow())
        return;
    const QRect werk = scherm->availableGeometry();
    // The frame around the window (title bar and borders) counts. Its size, as far as it is known (VensterRand),
    // decides how large the window may be; its place is reckoned with the frame the window really has, as Qt
    // places a window not yet framed by its frame's corner once the frame is there.
    const QMargins geschat = VensterRand(venster);
    const QRect frame = venster.frameGeometry();
    const QRect binnen = venster.geometry();
    const int randBreedte = std::max(0, frame.width() - binnen.width());
    const int randHoogte = std::max(0, frame.height() - binnen.height());
    // Only a window larger than the area is made smaller; its size is otherwise left as it is.
    int breedte = binnen.width();
    int hoogte = binnen.height();
    if (breedte + geschat.left() + geschat.right() > werk.width())
        breedte = std::max(werk.width() - geschat.left() - geschat.right(), venster.minimumWidth());
    if (hoogte + geschat.top() + geschat.bottom() > werk.height())
        hoogte = std::max(werk.height() - geschat.top() - geschat.bottom(), venster.minimumHeight());
    if (breedte != binnen.width() || hoogte != binnen.height())
        venster.resize(breedte, hoogte);
    const int buitenBreedte = breedte + randBreedte;
    const int buitenHoogte = hoogte + randHoogte;
    int links = frame.x();
    int boven = frame.y();
    if (centreer) {
        links = werk.x() + (werk.width() - buitenBreedte) / 2;
        boven = werk.y() + (werk.height() - buitenHoogte) / 2;
    }
    // Right and bottom first, so that a window larger than the area keeps its top-left corner (its title bar
    // and its first controls) on the screen.
    links = std::max(std::min(links, werk.x() + werk.width() - buitenBreedte), werk.x());
    boven = std::max(std::min(boven, werk.y() + werk.height() - buitenHoogte), werk.y());
    if (links != frame.x() || boven != frame.y())
        venster.move(links, boven);
}

} // namespace halvorin
