#include "database/table/dbase_table.h"

#include <algorithm>
#include <cstring>

#include "platform/run_time_error.h"
#include "core/text.h"

namespace qv::database {

namespace {

constexpr size_t kFileHeaderSize = 32;
constexpr size_t kDescriptorSize = 32;
constexpr size_t kWindowSize = 64 * 1024;
constexpr unsigned char kDescriptorListEnd = 13;

unsigned ByteAt(const char* bytes, size_t i) { return static_cast<unsigned char>(bytes[i]); }

unsigned Le16(const char* bytes, size_t i) { return ByteAt(bytes, i) | ByteAt(bytes, i + 1) << 8; }

uint32_t Le32(const char* bytes, size_t i) {
    return static_cast<uint32_t>(Le16(bytes, i)) | static_cast<uint32_t>(Le16(bytes, i + 2)) << 16;
}

bool IsBlank(char c) { return c == ' '; }

}  // namespace

DbaseTable::DbaseTable(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {
    ReadHeader();
    if (!isTable()) {
        fields_.clear();
        declaredRecordCount_ = 0;
        recordCount_ = 0;
        recordLength_ = 1;
    }
}

void DbaseTable::ReadHeader() {
    const uint64_t fileSize = source_->size();
    char header[kFileHeaderSize];
    if (source_->read(0, header, kFileHeaderSize) < kFileHeaderSize) {
        status_ = TableStatus::TooShort;
        return;
    }
    const auto versionByte = static_cast<uint8_t>(header[0]);
    if (versionByte != 3 && versionByte != 131) {
        status_ = TableStatus::UnknownVersion;
        return;
    }
    declaredRecordCount_ = Le32(header, 4);
    headerLength_ = static_cast<int>(Le16(header, 8));
    recordStride_ = static_cast<int>(Le16(header, 10));
    if (headerLength_ < static_cast<int>(kFileHeaderSize)) {
        status_ = TableStatus::HeaderTooShort;
        return;
    }

    // Descriptors: complete 32-byte entries inside both the header and the file, up to the first
    // one that starts with 13. The header length (16 bits) bounds the list to 2046 entries.
    const uint64_t descriptorEnd = std::min<uint64_t>(headerLength_, fileSize);
    const size_t descriptorBytes =
        descriptorEnd > kFileHeaderSize ? static_cast<size_t>(descriptorEnd - kFileHeaderSize) : 0;
    std::vector<char> descriptors(descriptorBytes);
    size_t got = source_->read(kFileHeaderSize, descriptors.data(), descriptorBytes);
    int offset = 1;
    bool endFound = false;
    for (size_t at = 0; at + kDescriptorSize <= got; at += kDescriptorSize) {
        const char* d = descriptors.data() + at;
        if (ByteAt(d, 0) == kDescriptorListEnd) {
            endFound = true;
            break;
        }
        Field entry;
        entry.fieldName.assign(d, strnlen(d, 10));
        entry.fieldType = d[11];
        entry.fieldLength = static_cast<int>(ByteAt(d, 16));
        entry.fieldOffset = offset;
        offset += entry.fieldLength;
        fields_.push_back(std::move(entry));
    }
    recordLength_ = offset;  // 1 + the sum of the widths

    // A header length that leaves out the end byte: the records start after it, as a record never
    // starts with 13 where a descriptor slot would be.
    if (!endFound && got == descriptorBytes && descriptorBytes % kDescriptorSize == 0 &&
        static_cast<uint64_t>(headerLength_) < fileSize) {
        char next = 0;
        if (source_->read(headerLength_, &next, 1) == 1 && ByteAt(&next, 0) == kDescriptorListEnd) {
            ++headerLength_;
        }
    }

    recordStride_ = ChooseRecordStride(fileSize);
    if (recordStride_ < recordLength_) {
        status_ = TableStatus::RecordLengthTooSmall;
        return;
    }
    status_ = TableStatus::Table;

    // Complete records only: record r occupies recordLength_ bytes from
    // headerLength_ + (r - 1) * recordStride_.
    const uint64_t start = static_cast<uint64_t>(headerLength_);
    if (fileSize >= start + static_cast<uint64_t>(recordLength_)) {
        uint64_t fitting = (fileSize - start - recordLength_) / recordStride_ + 1;
        recordCount_ = static_cast<int64_t>(std::min<uint64_t>(fitting, declaredRecordCount_));
    } else {
        recordCount_ = 0;
    }
}

int DbaseTable::ChooseRecordStride(uint64_t fileSize) const {
    const int declared = recordStride_;
    if (declared == recordLength_) return declared;
    // The file's size tells which of the two lengths its records have: records of the declared
    // length (the last one perhaps without its padding), or records just as long as their fields.
    const uint64_t start = static_cast<uint64_t>(headerLength_);
    const uint64_t count = static_cast<uint64_t>(declaredRecordCount_);
    auto endsAt = [&](uint64_t end) { return fileSize == end || fileSize == end + 1; };  // + Ctrl-Z
    const bool declaredFits =
        count > 0 && (endsAt(start + count * declared) ||
                      endsAt(start + (count - 1) * declared + static_cast<uint64_t>(recordLength_)));
    const bool fieldsFit = endsAt(start + count * static_cast<uint64_t>(recordLength_));
    return fieldsFit && !declaredFits ? recordLength_ : declared;
}

void DbaseTable::TrimFieldNames() {
    for (Field& entry : fields_) entry.fieldName = std::string(core::TrimBlanks(entry.fieldName));
}

void DbaseTable::Fill(uint64_t offset) {
    if (buffer_.empty()) buffer_.resize(std::max<size_t>(kWindowSize, recordLength_));
    bufferStart_ = offset;
    bufferFilled_ = source_->read(offset, buffer_.data(), buffer_.size());
}

void DbaseTable::ReadRecord(int64_t r) {
    if (r < 1 || r > recordCount_) {
        throw platform::RunTimeError(platform::ErrorCode::InputPastEnd);
    }
    const uint64_t position =
        static_cast<uint64_t>(headerLength_) + static_cast<uint64_t>(r - 1) * recordStride_;
    const size_t length = static_cast<size_t>(recordLength_);
    if (position < bufferStart_ || position + length > bufferStart_ + bufferFilled_) {
        Fill(position);
        // The file has shrunk since it was opened.
        if (bufferFilled_ < length) {
            throw platform::RunTimeError(platform::ErrorCode::InputPastEnd);
        }
    }
    const char* record = buffer_.data() + (position - bufferStart_);
    recordDeleted_ = !IsBlank(record[0]);
    recordText_ = std::string_view(record + 1, length - 1);
}

}  // namespace qv::database
