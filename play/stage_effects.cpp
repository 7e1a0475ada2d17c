// Placeholder effects until the banner, the result panel and the background are drawn.
#include "play/stage_effects.h"

EffectList g_effectList;

void cEffectStageStart::Update() {}
void cEffectStageStart::Draw() {}
void cEffectStageClearBase::Update() {}
void cEffectStageClearBase::Draw() {}
void cStageBase::Draw() {}

void updateEffects() {
    for (cEffectObjectBase* e : g_effectList) e->Update();
}

void drawEffects() {
    for (cEffectObjectBase* e : g_effectList)
        if (e->visible == 1) e->Draw();
}
