// Arrangement groups: containers that arrange their children by a rule of the toolkit.
#ifndef ZUNUI_ARRANGE_ARRANGE_HPP
#define ZUNUI_ARRANGE_ARRANGE_HPP

#include <initializer_list>
#include <string>
#include <vector>

#include "zuncore/zuncore.hpp"

namespace zunui {
namespace arrange {

class ArrangementItem;

// Arrangement types: 0 row, 1 column, 2 flipping, 3 horizontal wrapping,
// 4 vertical wrapping, 5 automatic. Alignments: 0 start, 1 centre, 2 end.
enum ArrangementType : int {
    kRowArrangement = 0,
    kColumnArrangement = 1,
    kFlippingArrangement = 2,
    kHorizontalWrappingArrangement = 3,
    kVerticalWrappingArrangement = 4,
    kAutoArrangement = 5
};

class ZUNHOST_API DynamicGroup {
public:
    DynamicGroup();
    virtual ~DynamicGroup();

    void SetArrangementType(int type, ArrangementItem* item = nullptr);
    int GetArrangementType() const { return type_; }

    float GetHorizontalSpacing() const { return horizontalSpacing_; }
    void SetHorizontalSpacing(float value);
    float GetVerticalSpacing() const { return verticalSpacing_; }
    void SetVerticalSpacing(float value);
    float GetLeftMargin() const { return leftMargin_; }
    void SetLeftMargin(float value);
    float GetRightMargin() const { return rightMargin_; }
    void SetRightMargin(float value);
    float GetTopMargin() const { return topMargin_; }
    void SetTopMargin(float value);
    float GetBottomMargin() const { return bottomMargin_; }
    void SetBottomMargin(float value);
    int GetHorizontalAlignment() const { return horizontalAlignment_; }
    void SetHorizontalAlignment(int alignment);
    int GetVerticalAlignment() const { return verticalAlignment_; }
    void SetVerticalAlignment(int alignment);

    void Invalidate();
    void Rearrange();
    void EnableArrangement(bool enable);
    bool IsArrangementEnabled() const { return enabled_; }
    // The size the group wants for its children (stand-in: settable, default (40, 20)).
    zuncore::geom::PointT<float> BestSize() const;

    // Observation (stand-in only).
    void SetBestSize(const zuncore::geom::PointT<float>& size) { bestSize_ = size; }
    int InvalidateCount() const { return invalidations_; }
    int RearrangeCount() const { return rearrangements_; }

protected:
    // Where the group's calls are recorded; a node that is also a group logs them with
    // its own calls.
    virtual void RecordGroupCall(const char* method, std::initializer_list<std::string> args);

private:
    int type_ = 0;
    float horizontalSpacing_ = 0;
    float verticalSpacing_ = 0;
    float leftMargin_ = 0;
    float rightMargin_ = 0;
    float topMargin_ = 0;
    float bottomMargin_ = 0;
    int horizontalAlignment_ = 0;
    int verticalAlignment_ = 0;
    bool enabled_ = true;
    int invalidations_ = 0;
    int rearrangements_ = 0;
    zuncore::geom::PointT<float> bestSize_{40, 20};
};

template <class Group>
class DefaultGroup : public Group {
public:
    using Group::Group;
};

} // namespace arrange
} // namespace zunui

#endif
