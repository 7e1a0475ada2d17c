// The per-stage tables and the volumes, and the small text files under ./save that keep them:
// save.dat (records), rank.dat (par values), vol.dat (volumes) and title.dat (names, descriptions).
#include "shell/saved_data.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "play/play_state.h"
#include "shell/text_file.h"

StageRecord g_stageRecords[STAGE_COUNT];
int32_t g_parTable[STAGE_COUNT];
StageTitle g_stageTitles[STAGE_COUNT];

StageTitle::StageTitle() {
    std::strcpy(name, "default");
    std::strcpy(description, "default");
}

namespace {

const char* const SAVE_FILE = "./save/save.dat";
const char* const RANK_FILE = "./save/rank.dat";
const char* const VOLUME_FILE = "./save/vol.dat";
const char* const TITLE_FILE = "./save/title.dat";

// The number files were read through a 32-byte buffer, the title file through a 512-byte one.
constexpr size_t NUMBER_LINE_MAX = 31;
constexpr size_t TITLE_LINE_MAX = 511;
// No saved line comes near this; one that runs on (a file pointed at /dev/zero) ends the reading.
constexpr size_t LINE_GIVE_UP = 4096;

class cLineReader {
public:
    explicit cLineReader(const char* path) : path_(path) {
        std::string why;
        const int fd = openPlainFileForReading(path, &why);
        if (fd >= 0) file_ = fdopen(fd, "rb");
        if (fd >= 0 && file_ == nullptr) close(fd);
        if (!why.empty()) {
            std::printf("%s could not be read: %s\n", path, why.c_str());
            std::fflush(stdout);
        }
    }
    ~cLineReader() {
        if (file_ != nullptr) std::fclose(file_);
    }
    cLineReader(const cLineReader&) = delete;
    cLineReader& operator=(const cLineReader&) = delete;

    // The next line without its LF and the CR before it, cut to its first keep + 1 characters so
    // that the caller can tell an overlong line. False at the end of the file (or when there is no
    // file); a last line without LF still counts. A line that runs on past LINE_GIVE_UP bytes ends
    // the reading.
    bool next(std::string* line, size_t keep) {
        line->clear();
        if (file_ == nullptr) return false;
        int c = 0;
        size_t length = 0;
        while ((c = std::fgetc(file_)) != EOF && c != '\n') {
            if (++length > LINE_GIVE_UP) {
                std::printf("%s: line %d is longer than %zu bytes; the rest of the file is not read.\n",
                            path_, lines_ + 1, LINE_GIVE_UP);
                std::fflush(stdout);
                std::fclose(file_);
                file_ = nullptr;
                line->clear();
                return false;
            }
            if (line->size() <= keep) line->push_back(static_cast<char>(c));
        }
        if (length == 0 && c == EOF) return false;
        ++lines_;
        if (length == line->size() && !line->empty() && line->back() == '\r') line->pop_back();
        return true;
    }

private:
    const char* path_;
    FILE* file_ = nullptr;
    int32_t lines_ = 0;
};

// One number as "%d" takes it: blanks, an optional sign, digits. False when no digit follows.
// Values beyond int32 are held at its limits.
bool scanNumber(const char** cursor, int32_t* value) {
    const char* p = *cursor;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (*p < '0' || *p > '9') return false;
    int64_t magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        magnitude = std::min<int64_t>(magnitude * 10 + (*p - '0'), int64_t{INT32_MAX} + 1);
    }
    const int64_t signedValue = negative ? -magnitude : std::min<int64_t>(magnitude, INT32_MAX);
    *value = static_cast<int32_t>(std::max<int64_t>(signedValue, INT32_MIN));
    *cursor = p;
    return true;
}

// Fills fields from the line's numbers in order; the first that does not parse ends it, leaving
// that field and those after it unchanged. Only the first 31 characters of a line are looked at.
void parseNumbers(const std::string& line, int32_t* const* fields, int32_t count) {
    const std::string head = line.substr(0, NUMBER_LINE_MAX);
    const char* cursor = head.c_str();
    for (int32_t i = 0; i < count; ++i) {
        int32_t value = 0;
        if (!scanNumber(&cursor, &value)) return;
        *fields[i] = value;
    }
}

std::string joinNumbers(std::initializer_list<int32_t> values) {
    std::string line;
    for (int32_t value : values) {
        if (!line.empty()) line += ' ';
        line += std::to_string(value);
    }
    return line;
}

// Code page 932 lead bytes: a cut must not split such a byte from the one after it.
bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Copies text into a field of size bytes, cut to size - 1 bytes at a character boundary, with NUL.
void copyField(char* field, size_t size, const std::string& text) {
    const size_t limit = std::min(size - 1, std::strlen(text.c_str()));
    size_t end = 0;
    while (end < limit) {
        const size_t width = isLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        if (end + width > limit) break;
        end += width;
    }
    std::memcpy(field, text.data(), end);
    field[end] = '\0';
}

}  // namespace

void loadSaveData() {
    cLineReader reader(SAVE_FILE);
    std::string line;
    for (StageRecord& record : g_stageRecords) {
        if (!reader.next(&line, NUMBER_LINE_MAX)) continue;
        int32_t* const fields[] = {&record.tries, &record.clears, &record.bestMoves, &record.bestRank,
                                   &record.bestSeconds};
        parseNumbers(line, fields, 5);
    }
}

void writeSaveData() {
    std::vector<std::string> lines;
    lines.reserve(STAGE_COUNT);
    for (const StageRecord& r : g_stageRecords) {
        lines.push_back(joinNumbers({r.tries, r.clears, r.bestMoves, r.bestRank, r.bestSeconds}));
    }
    writeTextFileReplacing(SAVE_FILE, lines);
}

void loadRankData() {
    cLineReader reader(RANK_FILE);
    std::string line;
    for (int32_t& par : g_parTable) {
        if (!reader.next(&line, NUMBER_LINE_MAX)) continue;
        int32_t* const fields[] = {&par};
        parseNumbers(line, fields, 1);
    }
}

void loadVolume() {
    cLineReader reader(VOLUME_FILE);
    std::string line;
    if (!reader.next(&line, NUMBER_LINE_MAX)) return;
    int32_t* const fields[] = {&g_playState.volume.bgmVolume, &g_playState.volume.seVolume};
    parseNumbers(line, fields, 2);
}

void writeVolume() {
    writeTextFileReplacing(VOLUME_FILE,
                           {joinNumbers({g_playState.volume.bgmVolume, g_playState.volume.seVolume})});
}

void loadTitleData() {
    cLineReader reader(TITLE_FILE);
    std::string line;
    for (int32_t block = 0; block < STAGE_COUNT; block += STAGES_PER_WORLD) {
        for (int32_t s = 0; s < STAGES_PER_WORLD; ++s) {
            // An overlong line ends reading, as the end of the file does.
            if (!reader.next(&line, TITLE_LINE_MAX) || line.size() > TITLE_LINE_MAX) return;
            if (line.empty()) break;
            const std::vector<std::string> tokens = parseTitleLine(line);
            StageTitle& title = g_stageTitles[block + s];
            copyField(title.name, sizeof title.name, tokens[0]);
            copyField(title.description, sizeof title.description, tokens.size() > 1 ? tokens[1] : "");
        }
    }
}

std::vector<std::string> parseTitleLine(const std::string& line) {
    std::vector<std::string> tokens = splitString(line, " ");
    if (tokens.size() > 1) {
        std::string& text = tokens[1];
        for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 2)) {
            text.replace(at, 2, "\r\n");
        }
    }
    return tokens;
}

std::vector<std::string> splitString(const std::string& text, const std::string& separators) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (separators.find(text[i]) == std::string::npos) continue;
        pieces.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

StageRecord* getStageRecord(int32_t world, int32_t stage) {
    world = std::clamp(world, 1, WORLDS);
    stage = std::clamp(stage, 1, STAGES_PER_WORLD);
    return &g_stageRecords[stageIndex(world, stage)];
}
