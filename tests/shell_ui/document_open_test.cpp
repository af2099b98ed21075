// The database main window opening returns: the document lock while a return is open, the choice of another
// return, reopening what was open when nothing new was read, and the reopening after a crash.

#include "start_fixture.h"

#include "common/stored_documents.h"

namespace halvorin::testing {
namespace {

// The main window with a scripted choice of return.
class KiesForm : public ProefDbHoofdForm {
public:
    int KiesDocument() override { return keuze; }
    int keuze = 0;
};

class DocumentOpenTest : public StartTest {
protected:
    void TearDown() override
    {
        kiesForm_.reset();
        StartTest::TearDown();
    }
    KiesForm& StartKies()
    {
        scherm_->ZetAntwoord(mrOk);
        VergeetNetwerkIniNaam();
        kiesForm_ = MaakHoofdForm<KiesForm>();
        return *kiesForm_;
    }
    int Document(const std::string& naam) { return BergProefDocument("inhoud", naam); }
    std::int64_t Lock(int id) { return LockHouder(id); }
    std::unique_ptr<KiesForm> kiesForm_;
};

TEST_P(DocumentOpenTest, OpeningAnotherReturnMovesTheLockAndNothingChosenReopens)
{
    KiesForm& form = StartKies();
    ASSERT_FALSE(form.ApplicatieBeeindigd());
    const int a = Document("alpha bv 2021.v22a");
    const int b = Document("beta bv 2021.v22a");
    const int gebruiker = form.GebruikerID();

    ASSERT_TRUE(form.LeesGegevens(a));
    EXPECT_EQ(gebruiker, Lock(a));
    EXPECT_EQ("alpha bv 2021", HuidigBestand);
    EXPECT_TRUE(form.DocumentInDatabase);
    EXPECT_TRUE(form.DocumentBestaat(a));

    form.keuze = b;
    EXPECT_TRUE(form.OpenenDialoog());
    EXPECT_EQ(0, Lock(a));
    EXPECT_EQ(gebruiker, Lock(b));
    EXPECT_EQ(b, form.DocumentID());

    // Nothing chosen: the return that was open is read again, with its lock.
    form.keuze = 0;
    EXPECT_FALSE(form.OpenenDialoog());
    EXPECT_EQ(b, form.DocumentID());
    EXPECT_EQ(gebruiker, Lock(b));
    EXPECT_EQ("beta bv 2021", HuidigBestand);

    // After a crash the document still carries the user's lock: it is released and read again.
    form.ResetAlles();
    form.HeropenDocument(b);
    EXPECT_EQ(b, form.DocumentID());
    EXPECT_EQ(gebruiker, Lock(b));
    // A document whose lock went meanwhile (given up once the ended program's session was gone) is opened again
    // all the same, with this session's lock.
    form.ResetAlles();
    ASSERT_EQ(0, Lock(a));
    form.HeropenDocument(a);
    EXPECT_EQ(a, form.DocumentID());
    EXPECT_EQ(gebruiker, Lock(a));
    // A document that is gone is not opened.
    form.ResetAlles();
    form.HeropenDocument(a + b + 1000);
    EXPECT_EQ(0, form.DocumentID());
}

HALVORIN_START_ENGINES(DocumentOpenTest);

} // namespace
} // namespace halvorin::testing
