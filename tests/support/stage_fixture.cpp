// The stage fixture: a stage file written from rows of codes into a temp directory, started with
// startStage and stepped with scripted keys through the real platform, headless.
#include "tests/support/stage_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "menus/stage_select_state.h"
#include "play/play_scene.h"
#include "play/play_state.h"
#include "play/stage_effects.h"
#include "shell/frame_loop.h"
#include "shell/input.h"
#include "shell/resources.h"
#include "shell/saved_data.h"
#include "tests/support/fixture_media.h"
#include "tests/support/reset_game_state.h"

namespace fs = std::filesystem;

namespace {

// The slots that restorePlayResources puts back and that step and drawFrame clear. The order
// matters: drawFrame draws the slots in this sequence.
constexpr int32_t PLAY_SLOTS[] = {
    SPRITE_STAGEBG, SPRITE_MAPCHIP,     SPRITE_OBJECTCHIP, SPRITE_MAIN,      SPRITE_DOPPELGANGER,
    SPRITE_HEROINE, SPRITE_STAGEEFFECT, SPRITE_STAGECLEAR, SPRITE_NEXTWORLD,
};

// In the order up, down, left, right, circle, triangle, square, R1, with the same codes as the
// constants in namespace key. A change here must be made there too, or scripted keys stop
// matching.
constexpr uint8_t DEFAULT_KEY_CODES[8] = {200, 208, 203, 205, 45, 44, 47, 31};
constexpr uint8_t DEFAULT_PAD_BUTTONS[4] = {1, 0, 3, 7};

// Must run after resetGameState, which zeroes both tables. The tables are filled before
// applyKeyMap is called.
void applyDefaultKeyMap() {
    std::copy(std::begin(DEFAULT_KEY_CODES), std::end(DEFAULT_KEY_CODES), g_keyCodes);
    std::copy(std::begin(DEFAULT_PAD_BUTTONS), std::end(DEFAULT_PAD_BUTTONS), g_padButtons);
    LunaInput::ConfigurePads(1, true, 30, 3);
    applyKeyMap(0);
}

// Splits on any run of whitespace, so an empty row gives no codes and extra spaces add none. Codes
// stay text and are not checked.
std::vector<std::string> splitCodes(const std::string& row) {
    std::vector<std::string> codes;
    std::istringstream in(row);
    for (std::string code; in >> code;) codes.push_back(code);
    return codes;
}

// Writes exactly FIELD_ROWS lines: missing rows become all filler, and rows past the last are
// dropped. With 14 columns, "10 10 100 7 1" supplies five codes and gets nine fillers.
void appendLayer(std::ostringstream& out, const std::vector<std::string>& rows, const char* filler) {
    for (int32_t r = 0; r < FIELD_ROWS; ++r) {
        std::vector<std::string> codes =
            r < int32_t(rows.size()) ? splitCodes(rows[r]) : std::vector<std::string>{};
        // Only ever lengthens: a row with too many codes keeps them all, so a test can write an
        // overlong row.
        codes.resize(std::max<size_t>(codes.size(), FIELD_COLUMNS), filler);
        for (size_t c = 0; c < codes.size(); ++c) out << (c ? " " : "") << codes[c];
        out << "\n";
    }
}

// What loadPlayResources made, kept across the resets between fixtures: the resources live for
// the whole run, as they do in the game. They belong to one start of the platform; any test that
// shuts it down (a platform test, a whole program run) takes them with it.
struct PlayResources {
    uint32_t bootId = 0;
    // The whole sprite table as it stood after loading, indexed by slot number like g_spriteTable
    // itself.
    std::vector<SpriteEntry> sprites;
    LunaSoundHandle sounds[PLAY_SOUND_COUNT];
};
PlayResources& playResources() {
    static PlayResources kept;
    return kept;
}

// Undoes what resetGameState did to the play resources: it copies back the handles of the play
// slots and the sounds, then marks them as loaded. Nothing is read from disk again. Requires
// bootPlayOnce to have filled the kept copy.
void restorePlayResources() {
    const PlayResources& kept = playResources();
    // The reset shrinks or grows the table to its own size, so it is widened here if the kept
    // slots would not fit.
    if (g_spriteTable.size() < kept.sprites.size()) g_spriteTable.resize(kept.sprites.size());
    for (int32_t slot : PLAY_SLOTS) g_spriteTable[slot] = kept.sprites[slot];
    std::copy(std::begin(kept.sounds), std::end(kept.sounds), g_playSe);
    g_playResourcesLoaded = 1;
}

}  // namespace

void bootPlayOnce() {
    PlayResources& kept = playResources();
    if (kept.bootId != 0 && kept.bootId == LunaTesting::BootId()) return;
    LunaTesting::UseHeadless();
    LunaTesting::Boot();
    if (g_spriteTable.size() < SPRITE_SLOTS_USED) initResourceTables();
    // The assets as the game finds them: loose files under the data folder of the source tree; behind
    // them, silent stand-ins for any play sound that is missing there.
    LunaFile::MountPack(0, QUILLORY_SOURCE_DIR "/data", QUILLORY_SOURCE_DIR "/data.bin");
    static TempDir fallback;
    for (const char* file : PLAY_SOUND_FILES) {
        fallback.write(file, "");
        writeTinyWav(fallback.path() + "/" + file);
    }
    LunaFile::MountPack(0, fallback.path().c_str(), "");
    // The effects of an earlier load (here or in a whole program run) go, so a stage sees only its three.
    for (cEffectObjectBase* effect : g_effectList) delete effect;
    g_effectList.clear();
    loadPlayResources();
    kept.bootId = LunaTesting::BootId();
    kept.sprites = g_spriteTable;
    std::copy(std::begin(g_playSe), std::end(g_playSe), kept.sounds);
    g_playResourcesLoaded = 1;
}

// Unlike cScratchDirectory, this leaves the current directory alone; StageFixture::start changes
// it.
TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "quillory-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

// The name must be relative, since joining an absolute path would discard path_. The temporary
// stream closes at the end of its statement, so the file is complete when the path is returned.
std::string TempDir::write(const std::string& name, const std::string& content) const {
    fs::path file = fs::path(path_) / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
}

std::string stageText(const std::vector<std::string>& ground, const std::vector<std::string>& things) {
    std::ostringstream out;
    appendLayer(out, ground, "10");
    appendLayer(out, things, "20");
    return out.str();
}

// keys is the full set for the frame: a key held before and not listed now counts as up. Raw state
// must be set before sampling, and sampling must come before updateInput.
void feedInput(const Keys& keys) {
    LunaTesting::RawInput raw;
    raw.keysDown = keys;
    LunaTesting::SetInput(raw);
    LunaTesting::SampleInput();
    updateInput();
}

StageFixture::StageFixture(const std::vector<std::string>& ground, const std::vector<std::string>& things,
                           Run run)
    : run_(run), stagePath_("stage/test.dat") {
    start(stageText(ground, things));
}

StageFixture::StageFixture(const std::string& text, Run run, const std::string& stagePath)
    : run_(run), stagePath_(stagePath) {
    start(text);
}

// The returned object is built directly in the caller's variable, which is why this works although
// the move constructor is deleted.
StageFixture StageFixture::fromText(const std::string& text, Run run, const std::string& stagePath) {
    return StageFixture(text, run, stagePath);
}

std::string StageFixture::sourceFile(const std::string& relativePath) {
    std::ifstream in(fs::path(QUILLORY_SOURCE_DIR) / relativePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The order is fixed: booting loads and keeps the resources, the reset wipes the globals, and only
// then can the handles and key map be put back. The stage path is relative, so the directory must
// be current before startStage.
void StageFixture::start(const std::string& text) {
    bootPlayOnce();
    resetGameState();
    restorePlayResources();
    applyDefaultKeyMap();
    // Recorded before the change below, so that the destructor can return there.
    previousDir_ = fs::current_path().string();
    fs::create_directories(fs::path(dir_.path()) / "save");
    fs::current_path(dir_.path());
    dir_.write(stagePath_, text);
    // Two frames with nothing down, so that no key counts as held from before the stage.
    feedInput({});
    feedInput({});
    startStage(&g_playState, stagePath_.c_str());
    // As the stage select does: a start counts no try, only an ended attempt does.
    g_playState.tries = getStageRecord(g_stageSelect.world, g_stageSelect.cursor)->tries;
    g_scene = SCENE_PLAY;
    // Drops sounds recorded during the start, so played counts from the first step.
    LunaTesting::ClearSoundCalls();
}

// Goes back to the previous directory in the body because dir_ is destroyed after it, and that
// removes the directory the fixture was working in.
StageFixture::~StageFixture() {
    freeStageObjects();
    std::error_code ignored;
    fs::current_path(previousDir_, ignored);
}

// Input is fed anew for every frame, so keys held over several frames are a press only on the
// first and a hold after that.
void StageFixture::step(int32_t frames, const Keys& keys) {
    for (int32_t i = 0; i < frames; ++i) {
        feedInput(keys);
        if (run_ == Run::Scene) {
            updatePlay();
            continue;
        }
        // Empties the queues first, since drawObjects runs each frame and nothing here presents
        // them. Drawing precedes updating, so a frame's quads show the objects as the previous
        // frame left them.
        for (int32_t slot : PLAY_SLOTS) LunaSprite::ClearQueue(spriteOf(slot));
        drawObjects();
        updateObjects();
        interactObjects();
        eraseRemovedObjects();
        saveObjectPositions();
    }
}

void StageFixture::tap(const Keys& keys) {
    step(1, keys);
    step(1);
}

// nth is counted down only on objects of the right type, because && stops at the type test. With
// nth = 1 the first match lowers it to 0 and the second is returned; too few matches give nullptr.
cObjectBase* StageFixture::find(int32_t type, int32_t nth) const {
    for (cObjectBase* o : g_objectList)
        if (o->type == type && nth-- == 0) return o;
    return nullptr;
}

cObjectBase* StageFixture::at(int32_t type, int32_t x, int32_t y) const {
    for (cObjectBase* o : g_objectList)
        if (o->type == type && o->x == x && o->y == y) return o;
    return nullptr;
}

int32_t StageFixture::count(int32_t type) const {
    int32_t n = 0;
    for (cObjectBase* o : g_objectList) n += o->type == type;
    return n;
}

cObjectBase* StageFixture::heroine() const {
    if (cObjectBase* h = find(TYPE_HEROINE)) return h;
    return find(TYPE_HEROINE_DONE);
}

// Matches by handle, so 0 means the sound was loaded but not played, while -1 means the slot has
// no sound to look for.
int32_t StageFixture::played(int32_t se) const {
    if (g_playSe[se] == LUNA_NO_SOUND) return -1;  // could not be told from the other sounds
    int32_t n = 0;
    for (const LunaTesting::SoundCall& call : LunaTesting::SoundCalls())
        n += call.kind == LunaTesting::SoundCallKind::PlayOnce && call.handle == g_playSe[se];
    return n;
}

void StageFixture::clearSounds() const { LunaTesting::ClearSoundCalls(); }

// Runs no update pass, so object positions are not advanced by step's update and interact passes.
// All play slots are drawn, and the quads of the one asked for are picked out afterwards.
std::vector<LunaTesting::DrawnQuad> StageFixture::drawFrame(int32_t slot) {
    for (int32_t s : PLAY_SLOTS) LunaSprite::ClearQueue(spriteOf(s));
    drawObjects();
    for (int32_t s : PLAY_SLOTS) LunaSprite::UploadQueue(spriteOf(s));
    Luna3D::Clear(Luna3D::CLEAR_TARGET | Luna3D::CLEAR_DEPTH, 0xFF5A5A78, 1.0f, 0, nullptr);
    // When the scene cannot begin, drawing is skipped but the frame is still presented.
    if (Luna3D::BeginScene()) {
        for (int32_t s : PLAY_SLOTS) LunaSprite::Draw(spriteOf(s));
        Luna3D::EndScene();
    }
    Luna3D::PresentFrame();
    std::vector<LunaTesting::DrawnQuad> quads;
    for (const LunaTesting::DrawnQuad& q : LunaTesting::LastFrameQuads())
        if (q.sprite == spriteOf(slot)) quads.push_back(q);
    return quads;
}
