// Reads a stage file and turns its codes into objects through the stage factory. Rows are cut by
// count, not by line breaks; line breaks only decide the grid width.
#include "play/stage_loader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "play/object_base.h"
#include "play/stage_factory.h"
#include "shell/text_file.h"

namespace {

// Nothing a stage needs comes near this; a larger "file" (or a device) is not a stage.
constexpr off_t MAX_STAGE_FILE = 16 * 1024 * 1024;

bool isStageSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The value of a token's leading decimal number (optional sign, then digits). A token that does not
// start with a number is 0; inRange turns false when the number does not fit an int32.
int32_t leadingNumber(const char* begin, const char* end, bool* inRange) {
    *inRange = true;
    const char* p = begin;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    int64_t value = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > int64_t(INT32_MAX) + 1) {
            *inRange = false;
            return 0;
        }
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) {
        *inRange = false;
        return 0;
    }
    return int32_t(value);
}

}  // namespace

std::unique_ptr<char[]> readWholeFile(const char* path, size_t* size) {
    *size = 0;
    std::string why;
    // A folder, a device or a named pipe is no stage; opening a pipe would wait for a writer.
    const int fd = openPlainFileForReading(path, &why);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_size > MAX_STAGE_FILE) {
        close(fd);
        return nullptr;
    }
    const size_t length = size_t(info.st_size);
    std::unique_ptr<char[]> buffer(new char[length]);
    while (*size < length) {
        const ssize_t n = read(fd, buffer.get() + *size, length - *size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        *size += size_t(n);
    }
    close(fd);
    return buffer;
}

void measureGrid(const char* buffer, size_t size, int32_t* width) {
    int32_t fields = 1;
    for (size_t i = 0; i < size; ++i) {
        if (buffer[i] == '\n') {
            if (fields > *width) *width = fields;
            fields = 1;
        } else if (buffer[i] == ' ') {
            ++fields;
        }
    }
}

void loadStage(const char* path) {
    size_t size = 0;
    std::unique_ptr<char[]> buffer = readWholeFile(path, &size);
    if (!buffer) {
        std::printf("stage file could not be read.\n");
        std::fflush(stdout);
        return;
    }
    int32_t width = STAGE_MIN_WIDTH;
    measureGrid(buffer.get(), size, &width);

    const char* text = buffer.get();
    const void* zero = std::memchr(text, 0, size);
    const char* end = zero ? static_cast<const char*>(zero) : text + size;

    const char* p = text;
    int32_t row = 0;
    int32_t column = 0;
    for (;;) {
        while (p < end && isStageSpace(*p)) ++p;
        const char* tokenBegin = p;
        while (p < end && !isStageSpace(*p)) ++p;
        const bool haveToken = p > tokenBegin;

        // The full-row check comes first, so the token that would open row 24 is dropped.
        if (column == width) {
            ++row;
            column = 0;
            if (row == STAGE_ROWS) break;
        }
        if (!haveToken) break;

        bool inRange = false;
        const int32_t code = leadingNumber(tokenBegin, p, &inRange);
        if (inRange) createObjectsForCode(code, column * TILE, (row % FIELD_ROWS) * TILE);
        ++column;
    }
}
