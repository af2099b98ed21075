#pragma once

// The client sending of the administration dialogs, served by the web client: the model of the client is read
// from the database, written as XML and posted as UTF-8.

#include "admin/client_sync.h"
#include "admin/company_sync.h"

#include <functional>

namespace halvorin {

class TCorvaneSync;

class TCorvaneKlantSynchronisatie : public TKlantSynchronisatie {
public:
    // The web client of the main window (created on first use); nullptr when there is none.
    explicit TCorvaneKlantSynchronisatie(std::function<TCorvaneSync*()> client);

    void SelectOffice(std::int64_t kantoorID) override;
    bool PostPersoon(std::int32_t klantID) override;
    bool PostOnderneming(std::int32_t klantID, const HlvSubBedrijvenRec* subBedrijf) override;
    bool LoginCancelled() override;
    std::string ErrorDetails() override;

private:
    TCorvaneSync* Client();
    std::function<TCorvaneSync*()> client_;
};

// "NAW naar Corvane" of the company dialog over the same web client: the company model (optionally as one of
// its sub-number companies) as XML, posted as UTF-8.
class TCorvaneBedrijfSync : public TBedrijfSyncDienst {
public:
    explicit TCorvaneBedrijfSync(std::function<TCorvaneSync*()> client);

    void SelectOffice(std::int64_t kantoorID) override;
    std::string OndernemingXml(std::int32_t klantID, const HlvSubBedrijvenRec* sub) override;
    bool PostOnderneming(const std::string& xml) override;
    bool LoginCancelled() const override;
    std::string ErrorDetails() const override;

private:
    TCorvaneSync* Client() const;
    std::function<TCorvaneSync*()> client_;
};

} // namespace halvorin
