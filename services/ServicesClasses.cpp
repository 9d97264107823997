/*
 * Registers the ad and contact behaviours under the text names by which they, their fields and
 * their handlers are known to the registry. Several of these names differ from the C++ names, so
 * renaming a class or member here leaves its text name as it was. The statics calls hand over a
 * function that puts a class's shared values back to their defaults.
 */
#include "services/ServicesClasses.h"

#include "engine/Registry.h"
#include "engine/UiWidgets.h"
#include "services/AdCard.h"
#include "services/AdDisplays.h"
#include "services/ContactForm.h"
#include "services/ContactOutbox.h"
#include "services/FirstAdBanner.h"
#include "services/FirstAdsGlue.h"
#include "services/InterstitialTiming.h"
#include "services/SecondAdsGlue.h"
#include "services/SecondBannerStarter.h"

namespace services {

void registerServicesClasses(engine::Registry& registry) {
    // staticDefaults is called here and now, not at the reset: the call records the current
    // values, so registration has to run before anything changes them.
    registry.add<AdDisplays>("AdServices").statics(AdDisplays::staticDefaults());
    registry.add<AdCard>("AdCard")
        .field("key", &AdCard::key)
        .handler("Press", &AdCard::Press)
        .handler("Close", &AdCard::Close)
        .handler("Action", &AdCard::Action);
    registry.add<FirstAdBanner>("FirstAdBanner");
    // The handler names are the second half of a "Class.Handler" text, as in
    // admob_ads.ShowInterstitial. A changed spelling would no longer match texts that use the old
    // one.
    registry.add<FirstAdsGlue>("admob_ads")
        .handler("RequestBanner", &FirstAdsGlue::RequestBanner)
        .handler("RequestInterstitial", &FirstAdsGlue::RequestInterstitial)
        .handler("RequestRewardBasedVideo", &FirstAdsGlue::RequestRewardBasedVideo)
        .handler("ShowInterstitial", &FirstAdsGlue::ShowInterstitial)
        .handler("ShowRewardBasedVideo", &FirstAdsGlue::ShowRewardBasedVideo)
        .statics(engine::defaults(FirstAdsGlue::outputMessage));
    // The spelling "Intertitial" is part of the registered handler names and has to stay in step
    // with whatever calls them by text. The statics are listed by hand: a new static of
    // InterstitialTiming is reset only if it is added to this list.
    registry.add<InterstitialTiming>("SceneManager")
        .field("TimeShowInterstitial", &InterstitialTiming::TimeShowInterstitial)
        .field("LoadToLevelScene", &InterstitialTiming::LoadToLevelScene)
        .handler("OnLoadIntertitialBannerSuccess",
                 &InterstitialTiming::OnLoadIntertitialBannerSuccess)
        .handler("LoadNewIntertitialBanner", &InterstitialTiming::LoadNewIntertitialBanner)
        .handler("HideBanner", &InterstitialTiming::HideBanner)
        .handler("ShowIntertitialBanner", &InterstitialTiming::ShowIntertitialBanner)
        .handler("OnHideIntertitialBanner", &InterstitialTiming::OnHideIntertitialBanner)
        .statics(engine::defaults(InterstitialTiming::Banner, InterstitialTiming::InterStitial,
                                  InterstitialTiming::_preTimeShowAds,
                                  InterstitialTiming::isShowInterstitial,
                                  InterstitialTiming::instance, InterstitialTiming::isLoadBanner));
    registry.add<SecondBannerStarter>("AdsManager");
    // The text name VantorAds stands for SecondAdsGlue here, not for the C++ class called
    // VantorAds.
    registry.add<SecondAdsGlue>("VantorAds").statics(SecondAdsGlue::staticDefaults());
    registry.add<ContactOutbox>("ContactOutbox").statics(ContactOutbox::staticDefaults());
    // The text name mailcontroller stands for ContactForm. Its field names map to differently
    // named members in places: Form_Canvas fills formPanel, and Sent_Canvas fills sentPanel.
    registry.add<ContactForm>("mailcontroller")
        .field("Form_Canvas", &ContactForm::formPanel)
        .field("Sent_Canvas", &ContactForm::sentPanel)
        .field("name", &ContactForm::name)
        .field("email", &ContactForm::email)
        .field("subject", &ContactForm::subject)
        .field("body", &ContactForm::body)
        .field("Sent_Title", &ContactForm::sentTitle)
        .field("Sent_Text", &ContactForm::sentText)
        .field("Retry_Button", &ContactForm::retryButton)
        .field("Unsent_Canvas", &ContactForm::unsentPanel)
        .field("Unsent_Text", &ContactForm::unsentText)
        .field("privacyNote", &ContactForm::privacyNote)
        .handler("Send", &ContactForm::Send)
        .handler("BackToForm", &ContactForm::BackToForm)
        .handler("EditUnsent", &ContactForm::EditUnsent)
        .handler("DiscardUnsent", &ContactForm::DiscardUnsent);
}

}  // namespace services
