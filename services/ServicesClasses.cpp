#include "services/ServicesClasses.h"

#include "engine/Registry.h"
#include "engine/UiWidgets.h"
#include "services/AdCard.h"
#include "services/AdServices.h"
#include "services/AdsManager.h"
#include "services/ContactOutbox.h"
#include "services/FirstAdBanner.h"
#include "services/SceneManager.h"
#include "services/VantorAds.h"
#include "services/admob_ads.h"
#include "services/mailcontroller.h"

namespace services {

void registerServicesClasses(engine::Registry& registry) {
    registry.add<AdServices>("AdServices").statics(AdServices::staticDefaults());
    registry.add<AdCard>("AdCard")
        .field("key", &AdCard::key)
        .handler("Press", &AdCard::Press)
        .handler("Close", &AdCard::Close)
        .handler("Action", &AdCard::Action);
    registry.add<FirstAdBanner>("FirstAdBanner");
    registry.add<admob_ads>("admob_ads")
        .handler("RequestBanner", &admob_ads::RequestBanner)
        .handler("RequestInterstitial", &admob_ads::RequestInterstitial)
        .handler("RequestRewardBasedVideo", &admob_ads::RequestRewardBasedVideo)
        .handler("ShowInterstitial", &admob_ads::ShowInterstitial)
        .handler("ShowRewardBasedVideo", &admob_ads::ShowRewardBasedVideo)
        .statics(engine::defaults(admob_ads::outputMessage));
    registry.add<SceneManager>("SceneManager")
        .field("TimeShowInterstitial", &SceneManager::TimeShowInterstitial)
        .field("LoadToLevelScene", &SceneManager::LoadToLevelScene)
        .handler("OnLoadIntertitialBannerSuccess", &SceneManager::OnLoadIntertitialBannerSuccess)
        .handler("LoadNewIntertitialBanner", &SceneManager::LoadNewIntertitialBanner)
        .handler("HideBanner", &SceneManager::HideBanner)
        .handler("ShowIntertitialBanner", &SceneManager::ShowIntertitialBanner)
        .handler("OnHideIntertitialBanner", &SceneManager::OnHideIntertitialBanner)
        .statics(engine::defaults(SceneManager::Banner, SceneManager::InterStitial,
                                  SceneManager::_preTimeShowAds, SceneManager::isShowInterstitial,
                                  SceneManager::instance, SceneManager::isLoadBanner));
    registry.add<AdsManager>("AdsManager");
    registry.add<VantorAds>("VantorAds").statics(VantorAds::staticDefaults());
    registry.add<ContactOutbox>("ContactOutbox").statics(ContactOutbox::staticDefaults());
    registry.add<mailcontroller>("mailcontroller")
        .field("Form_Canvas", &mailcontroller::Form_Canvas)
        .field("Sent_Canvas", &mailcontroller::Sent_Canvas)
        .field("name", &mailcontroller::name)
        .field("email", &mailcontroller::email)
        .field("subject", &mailcontroller::subject)
        .field("body", &mailcontroller::body)
        .field("Sent_Title", &mailcontroller::Sent_Title)
        .field("Sent_Text", &mailcontroller::Sent_Text)
        .field("Retry_Button", &mailcontroller::Retry_Button)
        .field("Unsent_Canvas", &mailcontroller::Unsent_Canvas)
        .field("Unsent_Text", &mailcontroller::Unsent_Text)
        .handler("Send", &mailcontroller::Send)
        .handler("BackToForm", &mailcontroller::BackToForm)
        .handler("EditUnsent", &mailcontroller::EditUnsent)
        .handler("DiscardUnsent", &mailcontroller::DiscardUnsent);
}

}  // namespace services
