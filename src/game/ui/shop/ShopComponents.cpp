// The shop's template types and the contracts of its templates in the "ui" package.
#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/shop/AreaPass.h"
#include "game/ui/shop/Explore.h"
#include "game/ui/shop/GachaBox.h"
#include "game/ui/shop/JewelDelivery.h"
#include "game/ui/shop/MarketItem.h"
#include "game/ui/shop/Pass.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/shop/ShopTemplates.h"

namespace UI::Shop {

namespace {

using Meta::ComponentFields;
using Meta::PutRef;
using Meta::PutRefs;
using nlohmann::json;

// Turns a path inside the UI folder into the full asset path a contract is registered for:
// "Market/Product/Jewel" becomes "Assets/Editor/Resources/TypeB/UI/Market/Product/Jewel.prefab".
// Callers give neither a leading slash nor an extension, since both come from the fixed parts
// here. The template constants passed in, such as Market::kTemplate, have to follow the same form.
std::string UIAsset(const std::string& subPath) { return "Assets/Editor/Resources/TypeB/UI/" + subPath + ".prefab"; }

// The numbers after the key are a fallback of -1 and the bounds -1 and 3. The bounds include the
// fallback, so a page without a main tab still gives a value in range. A further tab numbered 4
// would need the upper bound raised here as well as a new enum value.
MainTabType MainOf(const ComponentFields& f, const char* key) { return static_cast<MainTabType>(f.Int(key, -1, -1, 3)); }
// Used both for a page and for a ControlSubCategory, so the two sides of a sub tab choice are read
// with one fallback and one range. Changing the range for one of them changes it for the other.
SubTabType SubOf(const ComponentFields& f, const char* key) { return static_cast<SubTabType>(f.Int(key, -1, -1, 3)); }

// One body registers the four main tabs, so a key added here becomes part of the stored form of
// each of them. T has to offer MarketRef, Toggles and TabList, and the type string has to be the
// one the market contract binds for that tab.
template <class T>
void RegisterMainTab(const char* type) {
    Meta::RegisterComponent<T>(
        type,
        [](ComponentFields& f, T& t) {
            t.MarketRef = f.Ref("Market");
            t.Toggles = f.Refs("Toggles");
            t.TabList = f.Refs("TabList");
            // Decided at compile time by an exact match on SpecialTab. For another T the branch is
            // discarded inside the template, so that type compiles without ControlSubCategoryList
            // or SubMenu. A plain if would demand both members from each tab type.
            if constexpr (std::is_same_v<T, SpecialTab>) {
                t.ControlSubCategoryList = f.Refs("ControlSubCategoryList");
                t.SubMenu = f.Ref("SubMenu");
            }
        },
        [](const T& t, json& out) {
            PutRef(out, "Market", t.MarketRef);
            PutRefs(out, "Toggles", t.Toggles);
            PutRefs(out, "TabList", t.TabList);
            // Has to test the same condition as the reader above. If the two differed, the special
            // tab's sub menu would be read and then lost on writing, or written under keys nobody
            // reads back.
            if constexpr (std::is_same_v<T, SpecialTab>) {
                PutRefs(out, "ControlSubCategoryList", t.ControlSubCategoryList);
                PutRef(out, "SubMenu", t.SubMenu);
            }
        });
}

// Reads the keys that the sub tab types share. M1SubTab, AreaPassSubTab and ItemCardSubTab need
// nothing more, while M2SubTab, M3SubTab and M4SubTab call this first and then read their own
// keys. A key added here also belongs in WritePage, or its value disappears when a page is read
// and written again.
void ReadPage(ComponentFields& f, SubTab& p) {
    p.Page = f.String("Page");
    p.PageTitle = f.String("PageTitle");
    p.MainCategory = MainOf(f, "MainCategory");
    p.SubCategory = SubOf(f, "SubCategory");
    p.Content = f.Ref("Content");
}

void WritePage(const SubTab& p, json& out) {
    // Assigning through the key creates it, so an empty string still leaves its key in the output.
    // The json value passed in must be an object or null: indexing any other kind by a string key
    // makes the library throw.
    out["Page"] = p.Page;
    out["PageTitle"] = p.PageTitle;
    // Enums are stored as their numbers, which is what MainOf and SubOf read: a stored 2 becomes
    // the enum value 2 and is written as 2 again, and -1 stays -1. Renumbering an enum would
    // therefore change the meaning of templates that are already stored.
    out["MainCategory"] = static_cast<int>(p.MainCategory);
    out["SubCategory"] = static_cast<int>(p.SubCategory);
    PutRef(out, "Content", p.Content);
}

// Each registration joins a type name with a reader that fills the object and a writer that
// produces json. The two are kept alike key by key, so that a template keeps its values when it is
// read and written. The key strings are the stored form and the members are not: "Timer" fills
// TimerRef. A member can be renamed here alone, but a renamed key no longer matches existing
// templates.
void RegisterTemplateTypes() {
    Meta::RegisterComponent<Market>(
        "UI.Market.Market",
        [](ComponentFields& f, Market& m) {
            // The menu's inherited fields go through a shared helper, and the writer calls its
            // partner WriteMenuUIFields. Popups use the ReadModalUIFields and WriteModalUIFields
            // pair instead. Mixing the two pairs in one type would write a different set of base
            // fields from the one that was read.
            ReadMenuUIFields(f, m);
            m.OrdinaryTabRef = f.Ref("OrdinaryTab");
            m.SpecialTabRef = f.Ref("SpecialTab");
            m.AdventureTabRef = f.Ref("AdventureTab");
            m.OtherTabRef = f.Ref("OtherTab");
            m.MainToggles = f.Refs("MainToggles");
            m.AboutRefundGuidePanel = f.Ref("AboutRefundGuidePanel");
            m.RefundGuideButton = f.Ref("RefundGuideButton");
            m.TimerRef = f.Ref("Timer");
            // The plural is spelled this way in the stored key and also in the object paths of the
            // market contract, such as "JewelDeliverys/Delivery0". Correcting the spelling in one
            // place would break the match with the template.
            m.JewelDeliverys = f.Refs("JewelDeliverys");
            m.BlessingIconSlot = f.Ref("BlessingIconSlot");
            m.VipButton = f.Ref("VipButton");
            m.CloseButton = f.Ref("CloseButton");
        },
        [](const Market& m, json& out) {
            WriteMenuUIFields(m, out);
            PutRef(out, "OrdinaryTab", m.OrdinaryTabRef);
            PutRef(out, "SpecialTab", m.SpecialTabRef);
            PutRef(out, "AdventureTab", m.AdventureTabRef);
            PutRef(out, "OtherTab", m.OtherTabRef);
            PutRefs(out, "MainToggles", m.MainToggles);
            PutRef(out, "AboutRefundGuidePanel", m.AboutRefundGuidePanel);
            PutRef(out, "RefundGuideButton", m.RefundGuideButton);
            PutRef(out, "Timer", m.TimerRef);
            PutRefs(out, "JewelDeliverys", m.JewelDeliverys);
            PutRef(out, "BlessingIconSlot", m.BlessingIconSlot);
            PutRef(out, "VipButton", m.VipButton);
            PutRef(out, "CloseButton", m.CloseButton);
        });
    // Nothing at compile time ties the type argument to the string beside it. Two swapped names
    // would still compile, and the tabs would then be built as the wrong types.
    RegisterMainTab<OrdinaryTab>("UI.Market.OrdinaryTab");
    RegisterMainTab<SpecialTab>("UI.Market.SpecialTab");
    RegisterMainTab<AdventureTab>("UI.Market.AdventureTab");
    RegisterMainTab<OtherTab>("UI.Market.OtherTab");
    // The market contract expects three of these, at Sub1 to Sub3 under "Tabs/SpecialTab/SubMenu",
    // each with a toggle on a child object. The component sits on the entry itself, not on that
    // toggle.
    Meta::RegisterComponent<ControlSubCategory>(
        "UI.Shop.MarketTab_02.ControlSubCategory",
        [](ComponentFields& f, ControlSubCategory& c) {
            c.PageID = f.String("PageID");
            c.SubCategory = SubOf(f, "SubCategory");
            c.Button = f.Ref("Button");
            c.IsClose = f.Bool("IsClose");
        },
        [](const ControlSubCategory& c, json& out) {
            out["PageID"] = c.PageID;
            out["SubCategory"] = static_cast<int>(c.SubCategory);
            PutRef(out, "Button", c.Button);
            out["IsClose"] = c.IsClose;
        });
    // ReadPage takes a SubTab reference and is handed an M1SubTab, which works through the
    // conversion from derived to base class, so M1SubTab has to remain a kind of SubTab. Once it
    // gains a key of its own, the bare function pointer must give way to a lambda such as the one
    // M2SubTab uses.
    Meta::RegisterComponent<M1SubTab>("UI.Shop.MarketTab_02.M1SubTab", &ReadPage, [](const M1SubTab& p, json& out) { WritePage(p, out); });
    Meta::RegisterComponent<M2SubTab>(
        "UI.Shop.MarketTab_02.M2SubTab",
        [](ComponentFields& f, M2SubTab& p) {
            ReadPage(f, p);
            p.TopContainer = f.Ref("TopContainer");
            p.TopProductContainer = f.Ref("TopProductContainer");
            p.SecondContainer = f.Ref("SecondContainer");
            p.LeftProductContainer = f.Ref("LeftProductContainer");
            p.RightProductContainer = f.Ref("RightProductContainer");
            // A plain string among object refs, so the writer assigns it directly and does not go
            // through PutRef. Reading it with Ref would look for a reference where the template
            // holds text.
            p.ContainerPrefab = f.String("ContainerPrefab");
        },
        [](const M2SubTab& p, json& out) {
            WritePage(p, out);
            PutRef(out, "TopContainer", p.TopContainer);
            PutRef(out, "TopProductContainer", p.TopProductContainer);
            PutRef(out, "SecondContainer", p.SecondContainer);
            PutRef(out, "LeftProductContainer", p.LeftProductContainer);
            PutRef(out, "RightProductContainer", p.RightProductContainer);
            out["ContainerPrefab"] = p.ContainerPrefab;
        });
    // This type turns up in two contracts: as the root of its own template
    // "Market/Component/ProductContainer", and as three containers already placed on the daily
    // page of the market template.
    Meta::RegisterComponent<M1ProductContainer>(
        "UI.Shop.MarketTab_02.M1ProductContainer",
        [](ComponentFields& f, M1ProductContainer& c) {
            c.Contents = f.Refs("Contents");
            c.BaseButton = f.Ref("BaseButton");
            c.Animator = f.Ref("Animator");
        },
        [](const M1ProductContainer& c, json& out) {
            PutRefs(out, "Contents", c.Contents);
            PutRef(out, "BaseButton", c.BaseButton);
            PutRef(out, "Animator", c.Animator);
        });
    // The reader takes nothing and the writer adds nothing, so no state of this component is kept
    // in a template. The name is registered all the same, because CardContract binds it at the
    // root of each product card. A field that should be stored later needs code in both lambdas.
    Meta::RegisterComponent<ProductData>("UI.Shop.MarketTab_02.ProductData", [](ComponentFields&, ProductData&) {},
                                         [](const ProductData&, json&) {});
    Meta::RegisterComponent<M1ProductInfo>(
        "UI.Shop.MarketTab_02.M1ProductInfo",
        [](ComponentFields& f, M1ProductInfo& p) {
            ReadModalUIFields(f, p);
            // A list read in one call, so the number of slots is set by the template and not by
            // this code. The popup's contract asks for four, "IconSlots/Slot0" to
            // "IconSlots/Slot3".
            p.iconSlots = f.Refs("iconSlots");
            p.TitleText = f.Ref("TitleText");
            p.MsgText = f.Ref("MsgText");
            p.PurchaseButton = f.Ref("PurchaseButton");
            p.CloseButton = f.Ref("CloseButton");
            p.PriceText = f.Ref("PriceText");
        },
        [](const M1ProductInfo& p, json& out) {
            WriteModalUIFields(p, out);
            PutRefs(out, "iconSlots", p.iconSlots);
            PutRef(out, "TitleText", p.TitleText);
            PutRef(out, "MsgText", p.MsgText);
            PutRef(out, "PurchaseButton", p.PurchaseButton);
            PutRef(out, "CloseButton", p.CloseButton);
            PutRef(out, "PriceText", p.PriceText);
        });
    // One reward slot of a pass row. The row contract binds this type at "Free/Slot0" and
    // "Paid/Slot0" and expects the children IconSlot, Lock and Complete below each, which are the
    // objects these three refs are for.
    Meta::RegisterComponent<RewardIcon>(
        "UI.Shop.MarketTab_02.RewardIcon",
        [](ComponentFields& f, RewardIcon& r) {
            r.iconSlot = f.Ref("iconSlot");
            r.Lock = f.Ref("Lock");
            r.Complete = f.Ref("Complete");
        },
        [](const RewardIcon& r, json& out) {
            PutRef(out, "iconSlot", r.iconSlot);
            PutRef(out, "Lock", r.Lock);
            PutRef(out, "Complete", r.Complete);
        });
    Meta::RegisterComponent<ShowAnimationFinish>("UI.Shop.MarketTab_02.ShowAnimationFinish", [](ComponentFields&, ShowAnimationFinish&) {},
                                                 [](const ShowAnimationFinish&, json&) {});
    Meta::RegisterComponent<MarketTimer>(
        "UI.Shop.MarketTab_02.MarketTimer",
        [](ComponentFields& f, MarketTimer& t) {
            t.TimerPanel = f.Ref("TimerPanel");
            t.TimerText = f.Ref("TimerText");
            t.TitleText = f.Ref("TitleText");
        },
        [](const MarketTimer& t, json& out) {
            PutRef(out, "TimerPanel", t.TimerPanel);
            PutRef(out, "TimerText", t.TimerText);
            PutRef(out, "TitleText", t.TitleText);
        });
}

// The gacha box opening, its relays and markers, the drop-chance popup and its button, the
// item-choice frame.
void RegisterGachaBoxTemplateTypes() {
    // The reader lists its keys one by one while the writer walks a table of the same refs. A new
    // ref therefore has to be added in two differently shaped places, and the compiler does not
    // notice when one is forgotten.
    Meta::RegisterComponent<NewGachaBoxOpen>(
        "UI.Market.NewGachaBoxOpen",
        [](ComponentFields& f, NewGachaBoxOpen& m) {
            ReadMenuUIFields(f, m);
            // Comes after ReadMenuUIFields so that true is the final value, whatever the base
            // fields left there. Placed before that call, it could be overwritten by the template.
            m.isUsingFullScreen = true;
            m.phaseBoxOpen = f.Ref("phaseBoxOpen");
            m.phaseCardOpen = f.Ref("phaseCardOpen");
            m.phaseResult = f.Ref("phaseResult");
            m.boxTypeUnitA = f.Ref("boxTypeUnitA");
            m.boxTypeUnitB = f.Ref("boxTypeUnitB");
            m.boxTypeUnitC = f.Ref("boxTypeUnitC");
            m.boxTypeMon = f.Ref("boxTypeMon");
            m.boxTypeLimitedUnit = f.Ref("boxTypeLimitedUnit");
            m.boxTypeLimitedRegion = f.Ref("boxTypeLimitedRegion");
            m.boxOpenButton = f.Ref("boxOpenButton");
            m.boxOpenAnimator = f.Ref("boxOpenAnimator");
            m.cardOpenTransform = f.Ref("cardOpenTransform");
            m.cardOpenAnimator = f.Ref("cardOpenAnimator");
            m.skipButton = f.Ref("skipButton");
            m.resultOne = f.Ref("resultOne");
            m.resultTen = f.Ref("resultTen");
            m.resultButton = f.Ref("resultButton");
            // The second argument is the value used when the template has no such key: 0.2 for
            // normal results and 1.0 for legendary ones, five times as long. Templates that rely
            // on the fallback change their timing when these constants change.
            m.resultShowIntervalNormal = f.Float("resultShowIntervalNormal", 0.2f);
            m.resultShowIntervalLegendary = f.Float("resultShowIntervalLegendary", 1.0f);
            m.gachaBoxOpenSfxHelper = f.Ref("gachaBoxOpenSfxHelper");
        },
        [](const NewGachaBoxOpen& m, json& out) {
            WriteMenuUIFields(m, out);
            // The table pairs each key with a pointer to its member, so the refs are not copied;
            // the pointers stay valid because m outlives the loop. Only the first entry spells out
            // std::pair: it fixes the element type, and the braced entries after it are converted
            // to that type. The 18 entries match the 18 refs that the reader fills.
            for (const auto& [key, ref] : {std::pair{"phaseBoxOpen", &m.phaseBoxOpen}, {"phaseCardOpen", &m.phaseCardOpen},
                                           {"phaseResult", &m.phaseResult}, {"boxTypeUnitA", &m.boxTypeUnitA},
                                           {"boxTypeUnitB", &m.boxTypeUnitB}, {"boxTypeUnitC", &m.boxTypeUnitC},
                                           {"boxTypeMon", &m.boxTypeMon}, {"boxTypeLimitedUnit", &m.boxTypeLimitedUnit},
                                           {"boxTypeLimitedRegion", &m.boxTypeLimitedRegion}, {"boxOpenButton", &m.boxOpenButton},
                                           {"boxOpenAnimator", &m.boxOpenAnimator}, {"cardOpenTransform", &m.cardOpenTransform},
                                           {"cardOpenAnimator", &m.cardOpenAnimator}, {"skipButton", &m.skipButton},
                                           {"resultOne", &m.resultOne}, {"resultTen", &m.resultTen}, {"resultButton", &m.resultButton},
                                           {"gachaBoxOpenSfxHelper", &m.gachaBoxOpenSfxHelper}})
                PutRef(out, key, *ref);
            // The two intervals are floats, not object refs, so they cannot join the table above
            // and are assigned on their own.
            out["resultShowIntervalNormal"] = m.resultShowIntervalNormal;
            out["resultShowIntervalLegendary"] = m.resultShowIntervalLegendary;
        });
    // The auto parameters let one empty lambda text serve for different component types: the type
    // is filled in when the registry calls it. This type and the three after it have no stored
    // fields.
    Meta::RegisterComponent<NewGachaBoxAnimationEventHandler>("UI.Market.NewGachaBoxAnimationEventHandler", [](ComponentFields&, auto&) {},
                                                              [](const auto&, json&) {});
    Meta::RegisterComponent<GachaBoxAnimationEventHandler>("UI.Market.GachaBoxAnimationEventHandler", [](ComponentFields&, auto&) {},
                                                           [](const auto&, json&) {});
    Meta::RegisterComponent<GachaDeliverAnimationEventHandler>("UI.Market.GachaDeliverAnimationEventHandler",
                                                               [](ComponentFields&, auto&) {}, [](const auto&, json&) {});
    Meta::RegisterComponent<NewGachaBoxResultTransform>("UI.Market.NewGachaBoxResultTransform", [](ComponentFields&, auto&) {},
                                                        [](const auto&, json&) {});
    Meta::RegisterComponent<UIBoxRoomProbabilityPopup>(
        "UI.Market.UIBoxRoomProbabilityPopup",
        [](ComponentFields& f, UIBoxRoomProbabilityPopup& p) {
            ReadModalUIFields(f, p);
            p.m_kTitleText = f.Ref("m_kTitleText");
            p.m_kSubInfoText = f.Ref("m_kSubInfoText");
            // The list keeps the order given in the template. The popup's contract expects five
            // texts, "Rows/Row0/Chance" to "Rows/Row4/Chance", so a template that lists fewer
            // leaves some of the bound rows out of this list.
            p.m_listRarityChanceTexts = f.Refs("m_listRarityChanceTexts");
            p.CloseButton = f.Ref("CloseButton");
        },
        [](const UIBoxRoomProbabilityPopup& p, json& out) {
            WriteModalUIFields(p, out);
            PutRef(out, "m_kTitleText", p.m_kTitleText);
            PutRef(out, "m_kSubInfoText", p.m_kSubInfoText);
            PutRefs(out, "m_listRarityChanceTexts", p.m_listRarityChanceTexts);
            PutRef(out, "CloseButton", p.CloseButton);
        });
    Meta::RegisterComponent<BoxProbabilityButton>(
        "UI.Market.BoxProbabilityButton",
        [](ComponentFields& f, BoxProbabilityButton& b) {
            // The fallback is 1 and not the lower bound: a button without the key gets 1, while 0
            // has to be written in the template explicitly. The bounds are 0 and 3.
            b.BoxRoomType = f.Int("BoxRoomType", 1, 0, 3);
            // Only a fallback is given here, with no bounds, unlike BoxRoomType above. A number
            // from the template is passed on as it stands.
            b.MarketBoxType = f.Int("MarketBoxType", 0);
        },
        [](const BoxProbabilityButton& b, json& out) {
            out["BoxRoomType"] = b.BoxRoomType;
            out["MarketBoxType"] = b.MarketBoxType;
        });
    Meta::RegisterComponent<SelectBoxPopup>(
        "UI.Market.SelectBoxPopup",
        [](ComponentFields& f, SelectBoxPopup& p) {
            ReadModalUIFields(f, p);
            // An item is one id with one toggle, but the template stores them as two lists matched
            // by position. Inserting or removing an entry in one list without the other shifts the
            // ids of all the toggles after it.
            const auto ids = f.Strings("ItemIDs");
            const auto toggles = f.Refs("ItemToggles");
            // The toggles decide how many items there are. With the ids {A, B} and three toggles,
            // the third item gets an empty ItemID; with three ids and two toggles, the third id is
            // dropped. The check on i keeps the lookup inside the shorter id list.
            for (std::size_t i = 0; i < toggles.size(); ++i) p.ItemToggles.push_back({i < ids.size() ? ids[i] : std::string(), toggles[i]});
            p.SelectedToggleIndex = f.Int("SelectedToggleIndex", 0);
            p.ReceiveButton = f.Ref("ReceiveButton");
            p.CloseButton = f.Ref("CloseButton");
        },
        [](const SelectBoxPopup& p, json& out) {
            WriteModalUIFields(p, out);
            // Splits the items into the two lists the reader expects. Both are filled in the same
            // loop, so they come out equally long: ids {A, B} read with three toggles are written
            // back as A, B and an empty string.
            std::vector<std::string> ids;
            std::vector<Engine::ObjectRef> toggles;
            for (const auto& t : p.ItemToggles) {
                ids.push_back(t.ItemID);
                toggles.push_back(t.Toggle);
            }
            out["ItemIDs"] = ids;
            PutRefs(out, "ItemToggles", toggles);
            out["SelectedToggleIndex"] = p.SelectedToggleIndex;
            PutRef(out, "ReceiveButton", p.ReceiveButton);
            PutRef(out, "CloseButton", p.CloseButton);
        });
}

// The exploration track's sub tab, area slots and popup.
void RegisterExploreTemplateTypes() {
    Meta::RegisterComponent<M3SubTab>(
        "UI.Shop.MarketTab_02.M3SubTab",
        [](ComponentFields& f, M3SubTab& p) {
            // The page keys come first and the exploration keys follow, with WritePage in the same
            // place in the writer. Dropping either call would leave the page without its title,
            // its tab numbers and its content ref.
            ReadPage(f, p);
            p.ZoneSlotParent = f.Ref("ZoneSlotParent");
            p.Animator = f.Ref("Animator");
            p.SubTitle = f.Ref("SubTitle");
            p.ExploreAreas = f.Refs("ExploreAreas");
            p.RewardReceiveAnim = f.Ref("RewardReceiveAnim");
            p.RewardCountText = f.Ref("RewardCountText");
            p.PurchaseButton = f.Ref("PurchaseButton");
            // Both forms exist as separate keys: PurchaseButton is a single ref and
            // PurchaseButtons a list. They differ by one letter, so the call has to match: Ref for
            // the first and Refs for this one.
            p.PurchaseButtons = f.Refs("PurchaseButtons");
            p.CompletedText = f.Ref("CompletedText");
            // Holds a list in spite of its singular name, so it needs Refs here and PutRefs in the
            // writer. NextText beside it is a single ref.
            p.NextButton = f.Refs("NextButton");
            p.NextText = f.Ref("NextText");
        },
        [](const M3SubTab& p, json& out) {
            WritePage(p, out);
            PutRef(out, "ZoneSlotParent", p.ZoneSlotParent);
            PutRef(out, "Animator", p.Animator);
            PutRef(out, "SubTitle", p.SubTitle);
            PutRefs(out, "ExploreAreas", p.ExploreAreas);
            PutRef(out, "RewardReceiveAnim", p.RewardReceiveAnim);
            PutRef(out, "RewardCountText", p.RewardCountText);
            PutRef(out, "PurchaseButton", p.PurchaseButton);
            PutRefs(out, "PurchaseButtons", p.PurchaseButtons);
            PutRef(out, "CompletedText", p.CompletedText);
            PutRefs(out, "NextButton", p.NextButton);
            PutRef(out, "NextText", p.NextText);
        });
    // One ref is all that an area stores for itself. The other parts of an area, such as its
    // texts, its badge and its flag image, are named in the market contract by their paths.
    Meta::RegisterComponent<ExploreArea>(
        "UI.Shop.MarketTab_02.ExploreArea", [](ComponentFields& f, ExploreArea& a) { a.ClaimButton = f.Ref("ClaimButton"); },
        [](const ExploreArea& a, json& out) { PutRef(out, "ClaimButton", a.ClaimButton); });
    // Has the same layout as MarketPassPopup but with a single icon slot per container, hence Ref
    // where that popup uses Refs. Its contract is registered in RegisterPassContracts, next to
    // that of the pass popup.
    Meta::RegisterComponent<WorldExplorePopup>(
        "UI.Shop.MarketTab_02.WorldExplorePopup",
        [](ComponentFields& f, WorldExplorePopup& p) {
            ReadModalUIFields(f, p);
            p.Head = f.Ref("Head");
            p.ReleaseContainer = f.Ref("ReleaseContainer");
            p.ReleaseIconSlot = f.Ref("ReleaseIconSlot");
            p.InstantContainer = f.Ref("InstantContainer");
            p.InstantIconSlot = f.Ref("InstantIconSlot");
            p.PurchaseButton = f.Ref("PurchaseButton");
            p.CloseButton = f.Ref("CloseButton");
            p.PriceText = f.Ref("PriceText");
        },
        [](const WorldExplorePopup& p, json& out) {
            WriteModalUIFields(p, out);
            PutRef(out, "Head", p.Head);
            PutRef(out, "ReleaseContainer", p.ReleaseContainer);
            PutRef(out, "ReleaseIconSlot", p.ReleaseIconSlot);
            PutRef(out, "InstantContainer", p.InstantContainer);
            PutRef(out, "InstantIconSlot", p.InstantIconSlot);
            PutRef(out, "PurchaseButton", p.PurchaseButton);
            PutRef(out, "CloseButton", p.CloseButton);
            PutRef(out, "PriceText", p.PriceText);
        });
}

// The pass page, card, rows and popup; the jewel delivery button.
void RegisterPassTemplateTypes() {
    Meta::RegisterComponent<JewelDeliveryButton>(
        "UI.Shop.MarketTab_02.JewelDeliveryButton",
        [](ComponentFields& f, JewelDeliveryButton& j) {
            j.Highlight = f.Ref("Highlight");
            j.TitleText = f.Ref("TitleText");
            j.MessageText = f.Ref("MessageText");
            j.RemainText = f.Ref("RemainText");
            j.StateText = f.Ref("StateText");
            j.Button = f.Ref("Button");
        },
        [](const JewelDeliveryButton& j, json& out) {
            PutRef(out, "Highlight", j.Highlight);
            PutRef(out, "TitleText", j.TitleText);
            PutRef(out, "MessageText", j.MessageText);
            PutRef(out, "RemainText", j.RemainText);
            PutRef(out, "StateText", j.StateText);
            PutRef(out, "Button", j.Button);
        });
    Meta::RegisterComponent<M4SubTab>(
        "UI.Shop.MarketTab_02.M4SubTab",
        [](ComponentFields& f, M4SubTab& p) {
            ReadPage(f, p);
            // The stored key is "PassProduct" while the member is PassProductKind; PassProduct
            // itself is the name of the card type registered below. The bounds 0 and 2 limit the
            // number before the cast, with 0 as the fallback, so a fourth kind would need the
            // upper bound raised here.
            p.PassProductKind = static_cast<PassProductType>(f.Int("PassProduct", 0, 0, 2));
            p.PassIndex = f.Int("PassIndex", 0);
            p.CommonMarket = f.Ref("CommonMarket");
        },
        [](const M4SubTab& p, json& out) {
            WritePage(p, out);
            // Cast back to a number because the reader fetches this key with Int. The number has
            // to stay the same for a given kind, as it is all that the template holds.
            out["PassProduct"] = static_cast<int>(p.PassProductKind);
            out["PassIndex"] = p.PassIndex;
            PutRef(out, "CommonMarket", p.CommonMarket);
        });
    Meta::RegisterComponent<PassProduct>(
        "UI.Shop.MarketTab_02.PassProduct",
        [](ComponentFields& f, PassProduct& c) {
            c.Title = f.Ref("Title");
            c.Desc = f.Ref("Desc");
            c.bgSlot = f.Ref("bgSlot");
            c.Content = f.Ref("Content");
            c.PurchaseButton = f.Ref("PurchaseButton");
            c.RewardReceiveAnim = f.Ref("RewardReceiveAnim");
            c.ScoreTitleText = f.Ref("ScoreTitleText");
            c.ScoreText = f.Ref("ScoreText");
        },
        [](const PassProduct& c, json& out) {
            PutRef(out, "Title", c.Title);
            PutRef(out, "Desc", c.Desc);
            PutRef(out, "bgSlot", c.bgSlot);
            PutRef(out, "Content", c.Content);
            PutRef(out, "PurchaseButton", c.PurchaseButton);
            PutRef(out, "RewardReceiveAnim", c.RewardReceiveAnim);
            PutRef(out, "ScoreTitleText", c.ScoreTitleText);
            PutRef(out, "ScoreText", c.ScoreText);
        });
    Meta::RegisterComponent<CombatMasterPassRow>(
        "UI.Shop.MarketTab_02.CombatMasterPassRow",
        [](ComponentFields& f, CombatMasterPassRow& r) {
            r.StageText = f.Ref("StageText");
            r.PassRowAnim = f.Ref("PassRowAnim");
            r.ButtonText = f.Ref("ButtonText");
            r.GetRewardButton = f.Ref("GetRewardButton");
            // Free and paid rewards are lists, so a row template may carry several slots on each
            // side. The row contract insists only on Slot0 of each.
            r.FreeReward = f.Refs("FreeReward");
            r.PaidReward = f.Refs("PaidReward");
        },
        [](const CombatMasterPassRow& r, json& out) {
            PutRef(out, "StageText", r.StageText);
            PutRef(out, "PassRowAnim", r.PassRowAnim);
            PutRef(out, "ButtonText", r.ButtonText);
            PutRef(out, "GetRewardButton", r.GetRewardButton);
            PutRefs(out, "FreeReward", r.FreeReward);
            PutRefs(out, "PaidReward", r.PaidReward);
        });
    Meta::RegisterComponent<MarketPassPopup>(
        "UI.Shop.MarketTab_02.MarketPassPopup",
        [](ComponentFields& f, MarketPassPopup& p) {
            ReadModalUIFields(f, p);
            p.Title = f.Ref("Title");
            p.Head = f.Ref("Head");
            p.ReleaseContainer = f.Ref("ReleaseContainer");
            // Lists here, where WorldExplorePopup has single slots under the keys
            // "ReleaseIconSlot" and "InstantIconSlot". The contract of this popup asks for four
            // slots in each container.
            p.ReleaseIconSlots = f.Refs("ReleaseIconSlots");
            p.InstantContainer = f.Ref("InstantContainer");
            p.InstantIconSlots = f.Refs("InstantIconSlots");
            p.PurchaseButton = f.Ref("PurchaseButton");
            p.CloseButton = f.Ref("CloseButton");
            p.PriceText = f.Ref("PriceText");
        },
        [](const MarketPassPopup& p, json& out) {
            WriteModalUIFields(p, out);
            PutRef(out, "Title", p.Title);
            PutRef(out, "Head", p.Head);
            PutRef(out, "ReleaseContainer", p.ReleaseContainer);
            PutRefs(out, "ReleaseIconSlots", p.ReleaseIconSlots);
            PutRef(out, "InstantContainer", p.InstantContainer);
            PutRefs(out, "InstantIconSlots", p.InstantIconSlots);
            PutRef(out, "PurchaseButton", p.PurchaseButton);
            PutRef(out, "CloseButton", p.CloseButton);
            PutRef(out, "PriceText", p.PriceText);
        });
}

// Adds two bindings for one button: the button component on the object itself and the touch panel
// two levels below it. For "CloseButton" these are "CloseButton" and
// "CloseButton/ButtonPanel/Touch". A type passed in replaces BaseButton and leaves the touch
// binding as it is.
void Button(std::vector<Meta::Binding>& b, const std::string& path, const char* type = "UI.ButtonComponents.BaseButton") {
    b.push_back({path, type});
    b.push_back({path + "/ButtonPanel/Touch", "UI.TouchPanel"});
}

// The toggle's counterpart of Button. The panel between the toggle and its touch area is called
// TogglePanel here, so an object with a toggle cannot be described by Button: the second path
// would not match.
void Toggle(std::vector<Meta::Binding>& b, const std::string& path) {
    b.push_back({path, "UI.ButtonComponents.BaseToggle"});
    b.push_back({path + "/TogglePanel/Touch", "UI.TouchPanel"});
}

// A card: the parts every product card of the fixture shows.
void CardContract(const std::string& subPath, bool subscription) {
    // A binding is an object path and the component type expected there. The empty path stands for
    // the root of the template, and an empty type names no component, so only the object matters.
    // The same path may appear more than once when one object carries several components.
    std::vector<Meta::Binding> b{{"", "UI.Shop.MarketTab_02.ProductData"}, {"Content/NameTextBg/NameText", "Text"}};
    // The two kinds of card share only the root component and the name text. A subscription card
    // has an animator, two buttons and texts below "Content/Right", while the others have a tag, a
    // sold-out text, goods, counts and a timer. Asking for both sets on one card would demand
    // objects that its template is not built around.
    if (subscription) {
        b.push_back({"", "Animator"});
        Button(b, "Content/Left/JewelIconSlot/PossibilityButton");
        Button(b, "Content/Right/Shoppable/PricePanel");
        for (const char* p : {"Content/Right/Shoppable/PricePanel/Content/Img/Text", "Content/Right/Shoppable/DescBg/DescText",
                              "Content/Right/Shoppable/DescBg/DescText (1)", "Content/Right/Shoppable/Timer/TimeLeftText"})
            b.push_back({p, "Text"});
    } else {
        b.push_back({"Content/Tag/Text", "Text"});
        b.push_back({"Content/Soldout", "UI.LocalizedText"});
        // Paths are compared with object names, so they repeat the template's spelling exactly,
        // including "ValuIcon" here and the "DescText (1)" of the subscription card.
        b.push_back({"Content/Goods/Goods0/ValuIcon/Slot", ""});
        b.push_back({"Content/Count/Count0", "Text"});
        b.push_back({"Content/Count/Count1", "Text"});
        b.push_back({"Content/Image/RoundSlot", ""});
        b.push_back({"Content/Timer/TimeLeftText", "Text"});
    }
    // Each card template is registered under the same name, ProductData, with its own asset path.
    // The path is what separates the contract of one card from that of the next.
    Meta::RegisterBindingContract({"UI.Shop.MarketTab_02.ProductData", "ui", UIAsset(subPath), b});
}

// The pass templates: the row, the backgrounds of the card kinds and the popup.
void RegisterPassContracts() {
    const char* ui = "ui";
    {
        std::vector<Meta::Binding> b{{"", "UI.Shop.MarketTab_02.WorldExplorePopup"}, {"Head", "UI.LocalizedText"}, {"Release", ""},
                                     {"Release/Slot", ""}, {"Instant", ""}, {"Instant/Slot", ""}, {"PurchaseButton/ButtonPanel/Price", "Text"}};
        // Purchase buttons in the popups carry DarkableButton instead of the default BaseButton,
        // while the close button below keeps the default. The price text bound above lies inside
        // this button's ButtonPanel.
        Button(b, "PurchaseButton", "UI.ButtonComponents.DarkableButton");
        Button(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.Shop.MarketTab_02.WorldExplorePopup", ui, UIAsset("Market/MarketPopup/WorldExplorePopup"), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.Shop.MarketTab_02.CombatMasterPassRow"}, {"", "Animator"}, {"StageText", "Text"},
                                     {"GetRewardButton/ButtonPanel/Label", "UI.LocalizedText"}};
        // Each side gives four bindings: the RewardIcon on the slot and its three children. For
        // "Free/Slot0" the children are "Free/Slot0/IconSlot", "Free/Slot0/Lock" and
        // "Free/Slot0/Complete". The pointer is wrapped in std::string because two C strings
        // cannot be joined with +.
        for (const char* s : {"Free/Slot0", "Paid/Slot0"}) {
            b.push_back({s, "UI.Shop.MarketTab_02.RewardIcon"});
            b.push_back({std::string(s) + "/IconSlot", ""});
            b.push_back({std::string(s) + "/Lock", ""});
            b.push_back({std::string(s) + "/Complete", ""});
        }
        Button(b, "GetRewardButton");
        // The path comes from the constant that PassProduct itself holds, so moving the row
        // template means changing one value and not a second copy here.
        Meta::RegisterBindingContract({"UI.Shop.MarketTab_02.CombatMasterPassRow", ui, UIAsset(PassProduct::kRowTemplate), b});
    }
    // The backgrounds share one contract name and one demand, an Image on the root, and differ in
    // their asset: "CombatMaster" gives "Market/Component/Bg_CombatMaster". Another kind of pass
    // with a background of its own needs its suffix in this list.
    for (const char* kind : {"CombatMaster", "ExpeditionMaster", "NightmareEssay"})
        Meta::RegisterBindingContract({"PassBackground", ui, UIAsset(std::string("Market/Component/Bg_") + kind), {{"", "Image"}}});
    {
        std::vector<Meta::Binding> b{{"", "UI.Shop.MarketTab_02.MarketPassPopup"}, {"Title", "UI.LocalizedText"},
                                     {"Head", "UI.LocalizedText"},         {"Release", ""},
                                     {"Instant", ""},                      {"PurchaseButton/ButtonPanel/Price", "Text"}};
        // Adds Slot0 to Slot3 to both containers, eight bindings in all. A template with fewer
        // slots on either side would not satisfy this contract, even if its pass fills only some
        // of them.
        for (int i = 0; i < 4; ++i) {
            b.push_back({"Release/Slots/Slot" + std::to_string(i), ""});
            b.push_back({"Instant/Slots/Slot" + std::to_string(i), ""});
        }
        Button(b, "PurchaseButton", "UI.ButtonComponents.DarkableButton");
        Button(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.Shop.MarketTab_02.MarketPassPopup", ui, UIAsset(PassProduct::kPopupTemplate), b});
    }
}

// The area pass: its page, the two chapter lists and their rows, the cards and the start event.
PassPadding ReadPadding(const ComponentFields& f) {
    const std::vector<float> v = f.Floats("Padding");  // left, right, top, bottom
    PassPadding p;
    // All four numbers or none: with any other count, a missing list included, p keeps the
    // defaults of PassPadding. The list {10, 20, 5, 0} gives left 10, right 20, top 5 and bottom
    // 0, so a shorter list is not filled up from the front.
    if (v.size() == 4) p = {v[0], v[1], v[2], v[3]};
    return p;
}

// Has to keep the order left, right, top, bottom that ReadPadding takes by position. Swapping two
// entries would exchange two edges on each read and write. The braces hold plain numbers, so the
// library builds an array and not an object.
void WritePadding(const PassPadding& p, json& out) { out["Padding"] = {p.left, p.right, p.top, p.bottom}; }

// The fallback is passed by value, so a caller may hand in the very member that it assigns the
// result to. Both lists do this, which keeps the default size of their own type when the template
// gives none.
Engine::Vector2 ReadRowSize(const ComponentFields& f, Engine::Vector2 fallback) {
    const std::vector<float> v = f.Floats("RowSize");
    // Accepts exactly two numbers, x and then y. One number alone is ignored and not taken as a
    // square: {120} returns the fallback, while {120, 40} returns a size of 120 by 40.
    return v.size() == 2 ? Engine::Vector2{v[0], v[1]} : fallback;
}

void RegisterAreaPassTemplateTypes() {
    Meta::RegisterComponent<AreaPassSubTab>(
        "UI.Shop.MarketTab_02.AreaPassSubTab", [](ComponentFields& f, AreaPassSubTab& p) { ReadPage(f, p); },
        [](const AreaPassSubTab& p, json& out) { WritePage(p, out); });
    Meta::RegisterComponent<GrowUpPass>(
        "UI.Market.PassComponent.GrowUpPass",
        [](ComponentFields& f, GrowUpPass& g) {
            g.ScrollRect = f.Ref("ScrollRect");
            g.Viewport = f.Ref("Viewport");
            g.Content = f.Ref("Content");
            g.Padding = ReadPadding(f);
            // RowSize and Gap take their current values as fallbacks, so the defaults live in the
            // type and are not repeated here. LocalClearPassList reads its layout with the same
            // helpers but starts from its own defaults.
            g.RowSize = ReadRowSize(f, g.RowSize);
            g.Gap = f.Float("Gap", g.Gap);
        },
        [](const GrowUpPass& g, json& out) {
            PutRef(out, "ScrollRect", g.ScrollRect);
            PutRef(out, "Viewport", g.Viewport);
            PutRef(out, "Content", g.Content);
            WritePadding(g.Padding, out);
            // Written as an array of two numbers, since ReadRowSize takes only a list of that
            // length. Any other shape would silently bring back the default size on the next read.
            out["RowSize"] = {g.RowSize.x, g.RowSize.y};
            out["Gap"] = g.Gap;
        });
    Meta::RegisterComponent<GrowUpPassRow>(
        "UI.Market.PassComponent.GrowUpPassRow",
        [](ComponentFields& f, GrowUpPassRow& r) {
            r.Animator = f.Ref("Animator");
            r.AreaNumberText = f.Ref("AreaNumberText");
            r.ProgressButton = f.Ref("ProgressButton");
            r.ReceiveRewardButton = f.Ref("ReceiveRewardButton");
            // Each reward panel's root; its icon slot and count text are its children "RewardIconSlot" and
            // "RewardCountText".
            for (const Engine::ObjectRef& root : f.Refs("RewardIconPanels")) {
                GrowUpPassRow::RewardIconPanel p;
                p.Root = root;
                // The child paths are built from the root, so the template stores one ref per
                // panel. With the root "Rewards/Reward0" the slot is
                // "Rewards/Reward0/RewardIconSlot", the path that the row contract binds. Renaming
                // these children in the template needs the same change here and in that contract.
                p.RewardIconSlot = Engine::ObjectRef{root.path + "/RewardIconSlot", true};
                p.RewardCountText = Engine::ObjectRef{root.path + "/RewardCountText", true};
                r.RewardIconPanels.push_back(std::move(p));
            }
        },
        [](const GrowUpPassRow& r, json& out) {
            PutRef(out, "Animator", r.Animator);
            PutRef(out, "AreaNumberText", r.AreaNumberText);
            PutRef(out, "ProgressButton", r.ProgressButton);
            PutRef(out, "ReceiveRewardButton", r.ReceiveRewardButton);
            // Only the roots are written, because the reader derives the slot and the text from
            // them again. A slot or text ref that was pointed elsewhere in memory would not
            // survive being written.
            std::vector<Engine::ObjectRef> roots;
            for (const auto& p : r.RewardIconPanels) roots.push_back(p.Root);
            PutRefs(out, "RewardIconPanels", roots);
        });
    Meta::RegisterComponent<GrowUpPassItem>(
        "UI.Market.PassComponent.GrowUpPassItem",
        [](ComponentFields& f, GrowUpPassItem& c) {
            c.OpenInstID = f.String("OpenInstID");
            // The stored key keeps the longer name m_kUIProductGoodsInfo while the member is
            // GoodsInfo. The area pass card and both market item types use the same key, so the
            // writers have to repeat it and not the member's name.
            c.GoodsInfo = f.Ref("m_kUIProductGoodsInfo");
            c.ItemID = f.String("ItemID");
            c.PurchasePanel = f.Ref("PurchasePanel");
            c.PurchasedPanel = f.Ref("PurchasedPanel");
            c.LockPanel = f.Ref("LockPanel");
            // A separate ref from PurchasedPanel, although the contract binds the Animator on that
            // same panel object. One ref serves for the object and the other for the component on
            // it.
            c.PurchasedPanelAnimator = f.Ref("PurchasedPanelAnimator");
        },
        [](const GrowUpPassItem& c, json& out) {
            out["OpenInstID"] = c.OpenInstID;
            PutRef(out, "m_kUIProductGoodsInfo", c.GoodsInfo);
            out["ItemID"] = c.ItemID;
            PutRef(out, "PurchasePanel", c.PurchasePanel);
            PutRef(out, "PurchasedPanel", c.PurchasedPanel);
            PutRef(out, "LockPanel", c.LockPanel);
            PutRef(out, "PurchasedPanelAnimator", c.PurchasedPanelAnimator);
        });
    Meta::RegisterComponent<LocalClearPassList>(
        "UI.Market.LocalClearPassList",
        [](ComponentFields& f, LocalClearPassList& l) {
            l.ScrollRect = f.Ref("ScrollRect");
            l.ContentViewport = f.Ref("ContentViewport");
            l.ContentRectTransform = f.Ref("ContentRectTransform");
            l.Padding = ReadPadding(f);
            l.RowSize = ReadRowSize(f, l.RowSize);
            l.Gap = f.Float("Gap", l.Gap);
        },
        [](const LocalClearPassList& l, json& out) {
            PutRef(out, "ScrollRect", l.ScrollRect);
            PutRef(out, "ContentViewport", l.ContentViewport);
            PutRef(out, "ContentRectTransform", l.ContentRectTransform);
            WritePadding(l.Padding, out);
            out["RowSize"] = {l.RowSize.x, l.RowSize.y};
            out["Gap"] = l.Gap;
        });
    Meta::RegisterComponent<LocalClearPassRow>(
        "UI.Market.LocalClearPassRow",
        [](ComponentFields& f, LocalClearPassRow& r) {
            r.MissionText = f.Ref("MissionText");
            r.MissionCountText = f.Ref("MissionCountText");
            r.Slot = f.Ref("Slot");
            r.Animator = f.Ref("Animator");
            r.ProgressButton = f.Ref("ProgressButton");
            r.ReceiveRewardButton = f.Ref("ReceiveRewardButton");
            r.UILock = f.Ref("UILock");
        },
        [](const LocalClearPassRow& r, json& out) {
            PutRef(out, "MissionText", r.MissionText);
            PutRef(out, "MissionCountText", r.MissionCountText);
            PutRef(out, "Slot", r.Slot);
            PutRef(out, "Animator", r.Animator);
            PutRef(out, "ProgressButton", r.ProgressButton);
            PutRef(out, "ReceiveRewardButton", r.ReceiveRewardButton);
            PutRef(out, "UILock", r.UILock);
        });
    Meta::RegisterComponent<AreaPassItem>(
        "UI.Market.AreaPassItem",
        [](ComponentFields& f, AreaPassItem& c) {
            c.OpenInstID = f.String("OpenInstID");
            c.GoodsInfo = f.Ref("m_kUIProductGoodsInfo");
            c.BuyButtonPanel = f.Ref("BuyButtonPanel");
        },
        [](const AreaPassItem& c, json& out) {
            out["OpenInstID"] = c.OpenInstID;
            PutRef(out, "m_kUIProductGoodsInfo", c.GoodsInfo);
            PutRef(out, "BuyButtonPanel", c.BuyButtonPanel);
        });
    // No stored fields, so reader and writer are empty and only the type name is registered.
    Meta::RegisterComponent<Pass>("UI.Market.Pass", [](ComponentFields&, Pass&) {}, [](const Pass&, json&) {});
}

// The item page's types: the page, its sections, cards, goods strips and reset timers.
void RegisterItemCardTemplateTypes() {
    Meta::RegisterComponent<ItemCardSubTab>(
        "UI.Shop.MarketTab_02.ItemCardSubTab", [](ComponentFields& f, ItemCardSubTab& p) { ReadPage(f, p); },
        [](const ItemCardSubTab& p, json& out) { WritePage(p, out); });
    Meta::RegisterComponent<MarketItem>(
        "UI.Market.MarketItem",
        [](ComponentFields& f, MarketItem& c) {
            c.OpenInstID = f.String("OpenInstID");
            c.GoodsInfo = f.Ref("m_kUIProductGoodsInfo");
        },
        [](const MarketItem& c, json& out) {
            out["OpenInstID"] = c.OpenInstID;
            PutRef(out, "m_kUIProductGoodsInfo", c.GoodsInfo);
        });
    // Stores the same two keys as MarketItem but is registered as a type of its own, and the
    // contract binds it for the card inside the limited shop. A key added to one of the two is not
    // picked up by the other.
    Meta::RegisterComponent<LimitedShopMarketItem>(
        "UI.Market.LimitedShopMarketItem",
        [](ComponentFields& f, LimitedShopMarketItem& c) {
            c.OpenInstID = f.String("OpenInstID");
            c.GoodsInfo = f.Ref("m_kUIProductGoodsInfo");
        },
        [](const LimitedShopMarketItem& c, json& out) {
            out["OpenInstID"] = c.OpenInstID;
            PutRef(out, "m_kUIProductGoodsInfo", c.GoodsInfo);
        });
    // The limited shop keeps its sub tabs as a list and holds one object for the empty case. The
    // contract asks for one sub tab, which carries a SectionController, and for the text object
    // "EmptyText".
    Meta::RegisterComponent<UILimitedShop>(
        "UI.Market.UILimitedShop",
        [](ComponentFields& f, UILimitedShop& l) {
            l.m_listSubTabObjects = f.Refs("m_listSubTabObjects");
            l.m_kEmptyProductTextObject = f.Ref("m_kEmptyProductTextObject");
        },
        [](const UILimitedShop& l, json& out) {
            PutRefs(out, "m_listSubTabObjects", l.m_listSubTabObjects);
            PutRef(out, "m_kEmptyProductTextObject", l.m_kEmptyProductTextObject);
        });
    Meta::RegisterComponent<SectionController>(
        "UI.Market.SectionController", [](ComponentFields&, SectionController&) {}, [](const SectionController&, json&) {});
    Meta::RegisterComponent<UIProductGoodsInfo>(
        "UI.Market.UIProductGoodsInfo", [](ComponentFields& f, UIProductGoodsInfo& g) { g.m_listGoodsObjects = f.Refs("m_listGoodsObjects"); },
        [](const UIProductGoodsInfo& g, json& out) { PutRefs(out, "m_listGoodsObjects", g.m_listGoodsObjects); });
    // The timer refers to the card it belongs to through targetMarketItem, and the card does not
    // store the timer. ItemCardParts places the timer below its card, at "/ResetTimer".
    Meta::RegisterComponent<MarketItemResetTimer>(
        "UI.Market.MarketItemResetTimer",
        [](ComponentFields& f, MarketItemResetTimer& t) {
            t.timerText = f.Ref("timerText");
            t.targetMarketItem = f.Ref("targetMarketItem");
        },
        [](const MarketItemResetTimer& t, json& out) {
            PutRef(out, "timerText", t.timerText);
            PutRef(out, "targetMarketItem", t.targetMarketItem);
        });
}

// The parts of an item card the card reads: the time left on the card or on a reset timer that
// follows it, the limit line where the card has one.
void ItemCardParts(std::vector<Meta::Binding>& b, const std::string& card, bool limitLine, bool resetTimer,
                   const char* type = "UI.Market.MarketItem") {
    // A plain card without limit line or reset timer gives 16 bindings. The limit line adds one,
    // and a reset timer adds one because its two bindings replace the single time text: Card0 with
    // a limit line and Card1 with a timer both come to 17.
    b.push_back({card, type});
    for (const char* t : {"/NameText", "/BuyCountText", "/DiscountRate/Text"}) b.push_back({card + t, "UI.LocalizedText"});
    if (limitLine) b.push_back({card + "/LimitBuyInfoText", "UI.LocalizedText"});
    // The two forms exclude each other: a card with a reset timer is not asked for
    // "/TimeLeftText", since its time is shown by the timer's own text. Asking for both would
    // reject cards that have just one.
    if (resetTimer) {
        b.push_back({card + "/ResetTimer", "UI.Market.MarketItemResetTimer"});
        b.push_back({card + "/ResetTimer/Text", "UI.LocalizedText"});
    } else {
        b.push_back({card + "/TimeLeftText", "UI.LocalizedText"});
    }
    b.push_back({card + "/Goods", "UI.Market.UIProductGoodsInfo"});
    // Two goods entries with three bindings each. An entry has both a Slot and a UnitSlot, so the
    // template has to provide the two objects even if a product uses one of them.
    for (const char* g : {"/Goods/Goods0", "/Goods/Goods1"}) {
        b.push_back({card + g + "/Slot", ""});
        b.push_back({card + g + "/UnitSlot", ""});
        b.push_back({card + g + "/Count", "Text"});
    }
    // The buy button carries two components on one object and is therefore bound twice. It does
    // not go through Button, because it has no BaseButton and no "ButtonPanel/Touch" child.
    b.push_back({card + "/BuyButton", "UI.SimpleBuyButton"});
    b.push_back({card + "/BuyButton", "UI.AnimationButton"});
    b.push_back({card + "/BuyButton/Text", "UI.LocalizedText"});
    b.push_back({card + "/BuyButton/Price", ""});
}

void RegisterContracts() {
    const char* ui = "ui";
    {
        // Describes the whole market template in a single list that the blocks below extend, and
        // it is registered once at the end. Paths start at the template root, and what lies inside
        // a tab carries the prefix "Tabs/" and the tab's name.
        std::vector<Meta::Binding> b{{"", "UI.Market.Market"},
                                     {"Tabs/OrdinaryTab", "UI.Market.OrdinaryTab"},
                                     {"Tabs/SpecialTab", "UI.Market.SpecialTab"},
                                     {"Tabs/AdventureTab", "UI.Market.AdventureTab"},
                                     {"Tabs/OtherTab", "UI.Market.OtherTab"},
                                     {"Timer", "UI.Shop.MarketTab_02.MarketTimer"},
                                     {"Timer/TimerPanel/TimeLeftText", "Text"},
                                     {"Timer/Title", "UI.LocalizedText"},
                                     {"BlessingIcon/ButtonPanel/BlessingIconSlot", ""},
                                     {"AboutRefundGuidePanel", ""}};
        for (const char* t : {"Ordinary", "Special", "Adventure", "Other"}) Toggle(b, std::string("MainToggles/") + t);
        for (const char* t : {"Daily", "Weekly", "Monthly", "Jewel"}) Toggle(b, std::string("Tabs/OrdinaryTab/SubToggles/") + t);
        // The monthly page is left out of this loop on purpose of its type: it is an M1SubTab and
        // is bound after the loop without a Column, while these three are M2SubTab pages.
        for (const char* page : {"DailyPage", "WeeklyPage", "JewelPage"}) {
            const std::string p = std::string("Tabs/OrdinaryTab/Pages/") + page;
            b.push_back({p, "UI.Shop.MarketTab_02.M2SubTab"});
            b.push_back({p + "/Column", ""});
        }
        b.push_back({"Tabs/OrdinaryTab/Pages/MonthlyPage", "UI.Shop.MarketTab_02.M1SubTab"});
        // Only the daily page is required to have containers already in place. They correspond to
        // the top, left and right product container refs of M2SubTab.
        for (const char* c : {"Top/TopContainer", "Second/LeftContainer", "Second/RightContainer"})
            b.push_back({std::string("Tabs/OrdinaryTab/Pages/DailyPage/") + c, "UI.Shop.MarketTab_02.M1ProductContainer"});
        for (const char* s : {"Sub1", "Sub2", "Sub3"}) {
            const std::string p = std::string("Tabs/SpecialTab/SubMenu/") + s;
            b.push_back({p, "UI.Shop.MarketTab_02.ControlSubCategory"});
            Toggle(b, p + "/Toggle");
        }
        b.push_back({"Tabs/AdventureTab/Pages/AdventurePage", "UI.Shop.MarketTab_02.M2SubTab"});
        b.push_back({"Tabs/OtherTab/Pages/SubscrPage", "UI.Shop.MarketTab_02.M2SubTab"});
        // The adventure tab's pass page and its card.
        Toggle(b, "Tabs/AdventureTab/SubToggles/Pass");
        b.push_back({"Tabs/AdventureTab/Pages/PassPage", "UI.Shop.MarketTab_02.M4SubTab"});
        // The prefix is kept in a variable because each part of the card is given relative to it:
        // "/Title" becomes "Tabs/AdventureTab/Pages/PassPage/Card/Title". If the card moves inside
        // the page, this line is the one to change.
        const std::string card = "Tabs/AdventureTab/Pages/PassPage/Card";
        b.push_back({card, "UI.Shop.MarketTab_02.PassProduct"});
        for (const char* p : {"/Title", "/Desc", "/ScoreTitle"}) b.push_back({card + p, "UI.LocalizedText"});
        b.push_back({card + "/Score", "Text"});
        b.push_back({card + "/Bg", ""});
        b.push_back({card + "/Rows/Content", ""});
        b.push_back({card + "/RewardReceive", "Animator"});
        Button(b, card + "/PurchaseButton", "UI.ButtonComponents.DarkableButton");
        // The adventure tab's exploration page and its area slots.
        Toggle(b, "Tabs/AdventureTab/SubToggles/Explore");
        const std::string explore = "Tabs/AdventureTab/Pages/ExplorePage";
        // The exploration page carries its sub tab component and an Animator on one object, hence
        // two bindings with the same path. The reward animation is a second Animator, on the child
        // "RewardReceive".
        b.push_back({explore, "UI.Shop.MarketTab_02.M3SubTab"});
        b.push_back({explore, "Animator"});
        b.push_back({explore + "/Map", ""});
        b.push_back({explore + "/SubTitle", "UI.LocalizedText"});
        b.push_back({explore + "/NextButton/ButtonPanel/Label", "UI.LocalizedText"});
        Button(b, explore + "/NextButton");
        Button(b, explore + "/Buy/PurchaseButton", "UI.ButtonComponents.DarkableButton");
        b.push_back({explore + "/Buy/RewardCount", "Text"});
        b.push_back({explore + "/Completed", ""});
        b.push_back({explore + "/RewardReceive", "Animator"});
        // Area0 to Area2, each with ten bindings, so thirty in all. The area object itself carries
        // three components: ExploreArea, an Animator and the button that the call to Button adds,
        // along with its touch child.
        for (int i = 0; i < 3; ++i) {
            const std::string a = explore + "/Areas/Area" + std::to_string(i);
            b.push_back({a, "UI.Shop.MarketTab_02.ExploreArea"});
            b.push_back({a, "Animator"});
            Button(b, a);
            for (const char* t : {"/CountText", "/ZoneTextBg/ZoneText", "/Img/CountText"}) b.push_back({a + t, "Text"});
            b.push_back({a + "/FlagSlot/Dummy", "Image"});
            b.push_back({a + "/BadgeDot", ""});
            b.push_back({a + "/Img/Iconslot/diamond", ""});
        }
        // The other tab's item page: one section of item cards, each with its reset timer.
        Toggle(b, "Tabs/OtherTab/SubToggles/Items");
        const std::string items = "Tabs/OtherTab/Pages/ItemsPage";
        b.push_back({items, "UI.Shop.MarketTab_02.ItemCardSubTab"});
        b.push_back({items + "/Section", "UI.Market.SectionController"});
        // The flags are the limit line and then the reset timer. Card0 and Card2 have a limit line
        // and show their time on the card, while Card1 has no limit line and uses a timer. Both
        // are plain bools, so swapped arguments would compile and describe a different card.
        ItemCardParts(b, items + "/Section/Card0", true, false);
        ItemCardParts(b, items + "/Section/Card1", false, true);
        ItemCardParts(b, items + "/Section/Card2", true, false);
        b.push_back({items + "/Limited", "UI.Market.UILimitedShop"});
        b.push_back({items + "/Limited/SubTab0", "UI.Market.SectionController"});
        b.push_back({items + "/Limited/EmptyText", "UI.LocalizedText"});
        // The type argument replaces MarketItem on the root of the card only; its texts, goods and
        // buy button are expected just as on the other cards.
        ItemCardParts(b, items + "/Limited/SubTab0/LimitedCard", false, false, "UI.Market.LimitedShopMarketItem");
        // The jewel deliveries beside the main tabs.
        for (const char* d : {"JewelDeliverys/Delivery0", "JewelDeliverys/Delivery1"}) {
            const std::string p = d;
            b.push_back({p, "UI.Shop.MarketTab_02.JewelDeliveryButton"});
            // Puts a BaseButton on the object that already carries the JewelDeliveryButton. The
            // highlight and the texts below are children of this button's ButtonPanel, as is the
            // touch area.
            Button(b, p);
            b.push_back({p + "/ButtonPanel/Highlight", ""});
            b.push_back({p + "/ButtonPanel/Title", "UI.LocalizedText"});
            for (const char* t : {"/ButtonPanel/Message", "/ButtonPanel/Remain", "/ButtonPanel/State"}) b.push_back({p + t, "Text"});
        }
        Button(b, "CloseButton");
        Button(b, "BlessingIcon");
        Button(b, "AboutRefundGuidePanel/RefundGuideButton");
        Meta::RegisterBindingContract({"UI.Market.Market", ui, UIAsset(Market::kTemplate), b});
    }
    {
        // "Contents" appears twice because that object has to carry both an Animator and a
        // PurchaseAnim. The root entry is the container component itself.
        std::vector<Meta::Binding> b{
            {"", "UI.Shop.MarketTab_02.M1ProductContainer"}, {"Contents", "Animator"}, {"Contents", "PurchaseAnim"}};
        Button(b, "BaseButton");
        Meta::RegisterBindingContract({"UI.Shop.MarketTab_02.M1ProductContainer", ui, UIAsset("Market/Component/ProductContainer"), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.Shop.MarketTab_02.M1ProductInfo"},
                                     {"Title", "UI.LocalizedText"},
                                     {"Msg", "UI.LocalizedText"},
                                     {"PurchaseButton/ButtonPanel/Price", "Text"}};
        for (int i = 0; i < 4; ++i) b.push_back({"IconSlots/Slot" + std::to_string(i), ""});
        Button(b, "PurchaseButton", "UI.ButtonComponents.DarkableButton");
        Button(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.Shop.MarketTab_02.M1ProductInfo", ui, UIAsset("Market/Market_GoodsInfoPopup"), b});
    }
    // The flag chooses the set of parts: the package and jewel cards are checked as ordinary
    // cards, and the Subscr card as a subscription. A wrong flag would look for the parts of the
    // other kind.
    CardContract("Market/Product/Package_A", false);
    CardContract("Market/Product/Jewel", false);
    CardContract("Market/Product/Subscr", true);
    // Six badge templates under one contract name, each needing a child "Text" with a Text
    // component. The numbers jump from 05 to 10, so the names are listed and not counted up in a
    // loop.
    for (const char* badge : {"ProductRound_01", "ProductRound_02", "ProductRound_03", "ProductRound_04", "ProductRound_05", "ProductRound_10"})
        Meta::RegisterBindingContract({"ProductRound", ui, UIAsset(std::string("Market/MarketIcon/") + badge), {{"Text", "Text"}}});
}

// The area pass page of the adventure tab and its row templates.
void AreaPassCard(std::vector<Meta::Binding>& b, const std::string& card, const char* type, const std::string& buyPanel) {
    // The buy panel is a parameter because the two users name it differently: PurchasePanel on the
    // grow-up cards and BuyButtonPanel on the area card. With the first, the button lies at the
    // card's path plus "/PurchasePanel/BuyButton". The panel object itself is not bound here, so
    // callers add that binding themselves.
    b.push_back({card, type});
    b.push_back({card + "/NameText", "UI.LocalizedText"});
    const std::string buy = card + "/" + buyPanel + "/BuyButton";
    b.push_back({buy, "UI.SimpleBuyButton"});
    b.push_back({buy, "UI.AnimationButton"});
    b.push_back({buy + "/Text", "UI.LocalizedText"});
    b.push_back({buy + "/Price", ""});
}

void RegisterAreaPassContracts() {
    const char* ui = "ui";
    {
        // A second contract for the market template, registered under the name AreaPassPage with
        // the same asset path as the main one. The paths therefore still start at the market root,
        // not at the page.
        std::vector<Meta::Binding> b;
        Toggle(b, "Tabs/AdventureTab/SubToggles/AreaPass");
        const std::string page = "Tabs/AdventureTab/Pages/AreaPassPage";
        b.push_back({page, "UI.Shop.MarketTab_02.AreaPassSubTab"});
        const std::string grow = page + "/GrowUp/GrowUpPass";
        b.push_back({grow, "UI.Market.PassComponent.GrowUpPass"});
        b.push_back({grow, "ScrollRect"});
        b.push_back({grow + "/Viewport", "RectTransform"});
        b.push_back({grow + "/Viewport/Content", "RectTransform"});
        // Both grow-up cards need three panels: one for buying, one for the bought state and one
        // for the locked state. PurchasedPanel is bound a second time for its Animator, which
        // GrowUpPassItem keeps as a ref of its own.
        for (const char* card : {"/GrowUp/Cards/Pass1", "/GrowUp/Cards/Pass2"}) {
            const std::string c = page + card;
            AreaPassCard(b, c, "UI.Market.PassComponent.GrowUpPassItem", "PurchasePanel");
            for (const char* p : {"/PurchasePanel", "/PurchasedPanel", "/LockPanel"}) b.push_back({c + p, ""});
            b.push_back({c + "/PurchasedPanel", "Animator"});
        }
        const std::string local = page + "/LocalClear/LocalClearPassList";
        // Arranged like the grow-up list: the list component and the ScrollRect share one object,
        // with the viewport below it and the content below that. A change to this nesting has to
        // be made in the refs stored in the template too.
        b.push_back({local, "UI.Market.LocalClearPassList"});
        b.push_back({local, "ScrollRect"});
        b.push_back({local + "/Viewport", "RectTransform"});
        b.push_back({local + "/Viewport/Content", "RectTransform"});
        const std::string card = page + "/LocalClear/AreaPassCard";
        AreaPassCard(b, card, "UI.Market.AreaPassItem", "BuyButtonPanel");
        b.push_back({card + "/BuyButtonPanel", ""});
        Meta::RegisterBindingContract({"AreaPassPage", ui, UIAsset(Market::kTemplate), b});
    }
    {
        // The button for receiving a reward lies under "Looks/Obtainable", whereas the local clear
        // row has it under "Looks/Done". The progress button differs too: a plain Button here and
        // an AnimationButton there. The two row contracts therefore cannot share one list.
        std::vector<Meta::Binding> b{{"", "UI.Market.PassComponent.GrowUpPassRow"}, {"", "Animator"}, {"Area/AreaNumberText", "Text"},
                                     {"ProgressButton", "Button"}, {"Looks/Obtainable/ReceiveRewardButton", "Button"}};
        // The children named here are the ones the GrowUpPassRow reader appends to each panel
        // root, so these strings and the suffixes in that reader have to change together.
        for (const char* p : {"Rewards/Reward0", "Rewards/Reward1"}) {
            b.push_back({std::string(p) + "/RewardIconSlot", ""});
            b.push_back({std::string(p) + "/RewardCountText", "Text"});
        }
        Meta::RegisterBindingContract({"UI.Market.PassComponent.GrowUpPassRow", ui, UIAsset(GrowUpPassRow::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.Market.LocalClearPassRow"}, {"", "Animator"},        {"MissionText", "Text"},
                                     {"MissionCountText", "Text"},        {"Slot", ""},            {"UILock", ""},
                                     {"ProgressButton", "UI.AnimationButton"}, {"Looks/Done/ReceiveRewardButton", "Button"}};
        Meta::RegisterBindingContract({"UI.Market.LocalClearPassRow", ui, UIAsset(LocalClearPassRow::kTemplate), b});
    }
}

void RegisterGachaBoxContracts() {
    const std::string ui = "ui";
    {
        // The paths follow the three phases of the opening: the box, the card and the result.
        // "PhaseCardOpen/Card" appears twice because it carries both the event handler and a sound
        // helper, and the root likewise has a sound helper beside the menu component.
        std::vector<Meta::Binding> b{{"", "UI.Market.NewGachaBoxOpen"},
                                     {"", "UIGachaBoxOpenSfxHelper"},
                                     {"PhaseBoxOpen", "RectTransform"},
                                     {"PhaseBoxOpen/Box", "Animator"},
                                     {"PhaseBoxOpen/Box/UnitA", "RectTransform"},
                                     {"PhaseBoxOpen/Box/UnitB", "RectTransform"},
                                     {"PhaseBoxOpen/Box/UnitC", "RectTransform"},
                                     {"PhaseBoxOpen/Box/Mon", "RectTransform"},
                                     {"PhaseBoxOpen/Box/LimitedUnit", "RectTransform"},
                                     {"PhaseBoxOpen/Box/LimitedRegion", "RectTransform"},
                                     {"PhaseBoxOpen/OpenButton", "Button"},
                                     {"PhaseCardOpen/Card", "UI.Market.NewGachaBoxAnimationEventHandler"},
                                     {"PhaseCardOpen/Card", "UIGachaResultCardSfxPlayHelper"},
                                     {"PhaseCardOpen/Card/Place", "RectTransform"},
                                     {"PhaseCardOpen/SkipButton", "UI.AnimationButton"},
                                     {"PhaseResult/ResultOne/Card0/Place", "UI.Market.NewGachaBoxResultTransform"},
                                     {"PhaseResult/ResultButton", "Button"}};
        // Card0 to Card9 for a result of ten, with two bindings each: an Animator on the card and
        // the result transform on its child Place. For the single result only the Place is bound,
        // with no Animator. Together with the 17 entries above this makes 37.
        for (int i = 0; i < 10; ++i) {
            b.push_back({"PhaseResult/ResultTen/Card" + std::to_string(i), "Animator"});
            b.push_back({"PhaseResult/ResultTen/Card" + std::to_string(i) + "/Place", "UI.Market.NewGachaBoxResultTransform"});
        }
        Meta::RegisterBindingContract({"UI.Market.NewGachaBoxOpen", ui, UIAsset(NewGachaBoxOpen::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.Market.UIBoxRoomProbabilityPopup"}, {"Title", "UI.LocalizedText"}, {"SubInfo", "UI.LocalizedText"}};
        // Five rows, counted from 0, each with its text at "Chance". The rows themselves are not
        // bound, so only the texts are required to carry a component.
        for (int i = 0; i < 5; ++i) b.push_back({"Rows/Row" + std::to_string(i) + "/Chance", "Text"});
        Button(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.Market.UIBoxRoomProbabilityPopup", ui, UIAsset(UIBoxRoomProbabilityPopup::kTemplate), b});
    }
    {
        // Only the first item is required, as the number of toggles is left to the template. It is
        // bound as a plain Toggle and not through the Toggle helper, so no TogglePanel is expected
        // below it.
        std::vector<Meta::Binding> b{{"", "UI.Market.SelectBoxPopup"}, {"Items/Item0", "Toggle"}};
        Button(b, "ReceiveButton");
        Button(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.Market.SelectBoxPopup", ui, UIAsset(SelectBoxPopup::kTemplate), b});
    }
}

}  // namespace

// The only function here that other source files can link to; the rest is in an unnamed namespace
// and does nothing until this runs. It keeps no record of having run, so each call hands over all
// the types and contracts again.
void RegisterShopTemplateTypes() {
    // Contracts name their components by string, and the calls are ordered so that the shop types
    // a contract names are registered before it. The market contract, for instance, mentions pass,
    // exploration and item card types, so those three groups come ahead of RegisterContracts. A
    // new group should keep this order.
    RegisterTemplateTypes();
    RegisterPassTemplateTypes();
    RegisterExploreTemplateTypes();
    RegisterItemCardTemplateTypes();
    RegisterContracts();
    RegisterPassContracts();
    RegisterGachaBoxTemplateTypes();
    RegisterGachaBoxContracts();
    RegisterAreaPassTemplateTypes();
    RegisterAreaPassContracts();
}

}  // namespace UI::Shop
