#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"

namespace game {

// The advert consent answer: accept (personalised adverts) or decline, kept as
// "ConsentSet" 1 or 0. Once answered, the panel stays hidden and the adverts
// start with the answer; a privacy panel explains what is kept.
class ConcentAndPolicy : public mg::Behaviour {
    MG_CLASS(ConcentAndPolicy)
public:
    mg::ObjectRef consentPanel;
    mg::ObjectRef privacyPanel;

    void start() override;
    void Accept();
    void Decline();
    void ShowPrivacy();
    void PrivacyOkay();

private:
    void answer(int consent);
};

} // namespace game
