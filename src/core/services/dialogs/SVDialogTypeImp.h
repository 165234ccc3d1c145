#pragma once

#include <cstdint>
#include <memory>

// The kind of an alert, as the platform alert reads it to choose its style: kWarningStyle,
// kInformationalStyle or kCriticalStyle.
class SVDialogTypeImp {
public:
    static constexpr std::int32_t kWarningStyle = 0;
    static constexpr std::int32_t kInformationalStyle = 1;
    static constexpr std::int32_t kCriticalStyle = 2;

    explicit SVDialogTypeImp(std::int32_t kind) : mKind(kind) {}
    SVDialogTypeImp(const SVDialogTypeImp&) = default;
    SVDialogTypeImp& operator=(const SVDialogTypeImp&) = default;
    virtual ~SVDialogTypeImp();

    std::int32_t GetKind() const { return mKind; }

private:
    std::int32_t mKind;
};

// The shared dialog types, made once for the whole process: most alerts (the input filters'
// among them) are warnings; questions with buttons of their own use the question type, which
// is shown with the warning style too.
extern const std::shared_ptr<SVDialogTypeImp> kWarningDialogType;
extern const std::shared_ptr<SVDialogTypeImp> kCriticalDialogType;
extern const std::shared_ptr<SVDialogTypeImp> kInformationalDialogType;
extern const std::shared_ptr<SVDialogTypeImp> kQuestionDialogType;
