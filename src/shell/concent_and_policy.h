#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"

namespace mg {
class Settings;
}

namespace game {

// The advert consent answer, kept as "Concent" 1 (answered) with "ConsentSet" 1
// (personalised adverts) or 0 (general ones only), both in one save. A store
// holding only one of the two was cut short: it counts as no answer. Decline is
// the safe answer and is stored at once; Accept is a grown-up's and waits for
// the gate. Once answered, the panel stays hidden and the adverts start with the
// answer; a privacy panel explains what is kept.
class ConcentAndPolicy : public mg::Behaviour {
    MG_CLASS(ConcentAndPolicy)
public:
    mg::ObjectRef consentPanel;
    mg::ObjectRef privacyPanel;

    static bool answered(const mg::Settings& settings);
    static void storeAnswer(mg::Settings& settings, int consent);

    void start() override;
    void Accept();
    void Decline();
    void ShowPrivacy();
    void PrivacyOkay();

private:
    void answer(int consent);
};

} // namespace game
