#pragma once

#include <cstdint>

// One writing goal: its row id (-1 until stored), type (0 words, 1 pages, 2 time in seconds),
// target, frequency (0 daily, 1 weekly, 2 monthly, 3 yearly), the local seconds when it was set
// with the offset from UTC then, and when a newer goal replaced it (-1 while active).
class SVProductivityGoal {
public:
    SVProductivityGoal(std::int32_t goalType, std::int32_t goalFrequency, std::int64_t startDate,
                       std::int64_t gmtOffset, std::int64_t goalId, float goalValue)
        : mGoalId(goalId), mGoalType(goalType), mGoalValue(goalValue), mGoalFrequency(goalFrequency),
          mStartDate(startDate), mGMTOffset(gmtOffset) {}
    virtual ~SVProductivityGoal() = default;

    void SetGoalId(std::int64_t id) { mGoalId = id; }
    void SetGoalType(std::int32_t type) { mGoalType = type; }
    void SetGoalValue(float value) { mGoalValue = value; }
    void SetGoalFrequency(std::int32_t frequency) { mGoalFrequency = frequency; }
    void SetEndDate(std::int64_t date) { mEndDate = date; }

    std::int64_t GetGoalId() const { return mGoalId; }
    std::int32_t GetGoalType() const { return mGoalType; }
    float GetGoalValue() const { return mGoalValue; }
    std::int32_t GetGoalFrequency() const { return mGoalFrequency; }
    std::int64_t GetStartDate() const { return mStartDate; }
    std::int64_t GetEndDate() const { return mEndDate; }
    std::int64_t GetGMTOffset() const { return mGMTOffset; }

private:
    std::int64_t mGoalId;
    std::int32_t mGoalType;
    float mGoalValue;
    std::int32_t mGoalFrequency;
    std::int64_t mStartDate;
    std::int64_t mEndDate = -1;
    std::int64_t mGMTOffset;
};
