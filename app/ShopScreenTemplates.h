#pragma once
// The shop's templates: "ShopScreen", "NoCoinScreen" and "PowerUnlockScreen".
// Paths below the canvas that the automation driver and the tests use:
//
//   ShopScreen/Btn-Back, Txt-Coins, Img-Batsman (the preview, a KitFigure)
//   ShopScreen/Tabs/Btn-Tshirt, Btn-Track, Btn-Bat, Btn-Accessory, Btn-Power
//   ShopScreen/TShirtPanel, TrackPanel, BatPanel, AccessoryPanel:
//     ScrollPanel/ScrollContent/Item-<id>/Btn-Buy (Img-Coin, Txt-Coin,
//     Txt-Selected), Img-Swatch, Txt-Name; one row per item the profile
//     lists for sale, in its order
//   ShopScreen/PowerPanel/ScrollPanel/ScrollContent/Power-<id>/Btn-Buy (Image,
//     Text), MainPanel/Img-Power (PowerCountBG/Txt-Count, Img-Lock),
//     MainPanel/Txt-PowerDesc, MainPanel/Txt-UnlockAt
//   NoCoinScreen/MainContent/Btn-OK
//   PowerUnlockScreen/Img-Power, Txt-PowerName, Txt-PowerDesc, Btn-OK
namespace engine {
class Resources;
}

void RegisterShopScreenTemplates(engine::Resources& resources);
