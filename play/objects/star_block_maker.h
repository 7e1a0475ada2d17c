// Makes the star block the heroine raises in front of her, without her knowing its class: the
// warp and star family defines this beside cObject_StarPall.
#pragma once

class cObjectBase;

// A new cObject_StarPall, not yet placed: the caller runs Init, sets type 800 and appends it.
cObjectBase* newStarBlock();
