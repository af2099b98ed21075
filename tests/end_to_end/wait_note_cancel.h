#pragma once

// A step that waits for the database's waiting note and clicks its "Annuleren" as soon as it shows, for the
// tests of a save that waits on the database. It records that the note came and after how long (on `klok`,
// started by the test when the action begins), keeps a picture of the note, and restarts `klok` at the click,
// so that the test then reads how long the action took after Annuleren.

#include "road_player.h"

#include "database/ui/database_wait_note.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

namespace halvorin::testing {

struct TNotitieAnnuleren {
    bool gezien = false;
    qint64 totNotitie = -1;
    QElapsedTimer klok;
};

inline TDaad AnnuleerWachtNotitie(TNotitieAnnuleren& stand, const char* foto)
{
    return TDaad{[] { return DatabaseWachtNotitie() != nullptr && DatabaseWachtNotitie()->isVisible(); },
                 [&stand, foto] {
                     stand.gezien = true;
                     stand.totNotitie = stand.klok.elapsed();
                     Schermafdruk(DatabaseWachtNotitie(), foto);
                     auto* knop = DatabaseWachtNotitie()->findChild<QPushButton*>(QStringLiteral("bbAnnuleren"));
                     ASSERT_NE(knop, nullptr);
                     EXPECT_EQ(QStringLiteral("Annuleren"), knop->text());
                     stand.klok.restart();
                     QTest::mouseClick(knop, Qt::LeftButton);
                 }};
}

} // namespace halvorin::testing
