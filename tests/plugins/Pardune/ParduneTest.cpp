/*
 * Defines the settings record a run stores when nothing was stored or changed, set word by word at
 * byte offsets, and the fixture's document: four quarter notes, staff steps 0 to 3, in the first
 * staff's first measure.
 */
#include "ParduneTest.h"

#include "ScoreBuilder.h"

namespace pardune_test {

Record DefaultRecord() {
    Record r;
    r.Word(0) = 144;
    for (std::size_t offset :
         {2, 4, 6, 8, 12, 16, 18, 22, 24, 32, 84, 86, 90, 92, 94, 98, 100, 102, 104, 106, 134}) {
        r.Word(offset) = 1;
    }
    r.Word(10) = 2;
    r.Word(20) = 3;
    r.Word(108) = 12;
    r.Word(110) = -12;
    r.Word(112) = 24;
    r.Word(116) = 2;
    r.Word(126) = 2;
    return r;
}

utwobyte ParduneTest::NewDocument(twobyte staves, twobyte measures) {
    return ScoreBuilder(staves, measures).frame(1, 1, 0, "q0 q1 q2 q3").build();
}

}  // namespace pardune_test
