// A reader of recording files written from the format description alone, for the tests of
// what writes them: the records in file order, and the structure every file must have.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <map>
#include <vector>

namespace recordingreader {

// Little-endian: the loop takes byte 3 first and shifts each lower byte in after it, so the bytes
// 10 00 00 00 give 16.
inline quint32 u32(const QByteArray &b, int at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(b.at(at + i));
    return v;
}

inline quint16 u16(const QByteArray &b, int at)
{
    return quint16(quint8(b.at(at)) | (quint8(b.at(at + 1)) << 8));
}

// Packs the four characters as u32 reads them, the first in the lowest byte, so a type field
// stored as those four bytes compares equal.
inline quint32 fourCc(const char *text)
{
    return u32(QByteArray(text, 4), 0);
}

struct Rec {
    qint64 offset;
    quint32 time, relative, previous, size, type, key;
    QByteArray data;
};

inline std::vector<Rec> readRecords(const QByteArray &file)
{
    std::vector<Rec> records;
    qint64 at = 0;
    // Each record is a 24-byte header and size bytes of data, so a record at 0 with size 410 puts
    // the next at 434. A cut header fails and stops; a cut payload fails, keeps what mid returns
    // and ends the loop.
    while (at < file.size()) {
        EXPECT_LE(at + 24, file.size()) << "header cut at " << at;
        if (at + 24 > file.size())
            break;
        Rec r{at,
              u32(file, int(at)),
              u32(file, int(at) + 4),
              u32(file, int(at) + 8),
              u32(file, int(at) + 12),
              u32(file, int(at) + 16),
              u32(file, int(at) + 20),
              {}};
        EXPECT_LE(at + 24 + r.size, file.size()) << "data cut at " << at;
        r.data = file.mid(at + 24, r.size);
        records.push_back(r);
        at += 24 + r.size;
    }
    return records;
}

// Checks the structure every file must have and gives the records.
inline std::vector<Rec> readChecked(const QByteArray &file)
{
    const std::vector<Rec> records = readRecords(file);
    std::map<qint64, const Rec *> byOffset;
    // byOffset lets the chain turn offsets into records, and its pointers stay valid because
    // records is const. Each record's previous must equal the size of the record before it, 0 for
    // the first.
    for (size_t i = 0; i < records.size(); ++i) {
        byOffset[records[i].offset] = &records[i];
        const quint32 expected = i == 0 ? 0 : records[i - 1].size;
        EXPECT_EQ(records[i].previous, expected) << "record " << i;
    }
    if (records.empty())
        return records;
    EXPECT_EQ(records[0].type, 9u);
    std::vector<qint64> chain;
    // A block's 410 bytes: 1 at 0, the entry count at 2, the capacity 50 at 4, 50 offsets from 6,
    // 50 times from 206 (6 + 200), and the distance to the next block at 406 (206 + 200).
    for (qint64 at = 0;;) {
        const Rec *block = byOffset.count(at) ? byOffset[at] : nullptr;
        EXPECT_TRUE(block && block->type == 9) << "chain points at " << at;
        if (!block || block->type != 9)
            break;
        chain.push_back(at);
        EXPECT_EQ(block->size, 410u);
        EXPECT_EQ(block->relative, 0u);
        EXPECT_EQ(block->key, 1u);
        EXPECT_EQ(u16(block->data, 0), 1);
        EXPECT_EQ(u16(block->data, 4), 50);
        const quint16 count = u16(block->data, 2);
        EXPECT_LE(count, 50);
        for (int e = 0; e < 50; ++e) {
            const quint32 offset = u32(block->data, 6 + 4 * e), time = u32(block->data, 206 + 4 * e);
            if (e >= count) {
                EXPECT_EQ(offset | time, 0u);
                continue;
            }
            // Entry offsets count from the block's own header; the record there must be a key
            // picture whose relative time equals the entry's time.
            const Rec *target = byOffset.count(at + offset) ? byOffset[at + offset] : nullptr;
            EXPECT_TRUE(target) << "entry " << e << " of block at " << at;
            if (!target)
                continue;
            EXPECT_TRUE(target->type == fourCc("JPEG") || target->type == fourCc("MPEG") ||
                        target->type == fourCc("H264"));
            EXPECT_EQ(target->key, 1u);
            EXPECT_EQ(target->relative, time);
        }
        const quint32 next = u32(block->data, 406);
        // A block closed by the file's last record points at the file's end.
        if (next == 0 || at + next == file.size())
            break;
        // next is relative as well: a block at 1000 with next 5000 leads to 6000.
        at += next;
    }
    // Every type 9 record must be reached along the chain, so a block the chain skips makes the
    // counts differ.
    size_t blocks = 0;
    for (const Rec &r : records)
        blocks += r.type == 9;
    EXPECT_EQ(chain.size(), blocks);
    return records;
}

} // namespace recordingreader
