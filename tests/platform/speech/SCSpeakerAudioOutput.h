#pragma once

#include "platform/speech/SCAudioOutput.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

// A loudspeaker for audio outputs that stand in for a sound card: mono 16-bit sound heard at its
// rate by the clock, from the output that is open, which takes its source's samples up to 200 ms
// ahead of what is heard, as a card's buffer does. Like Qt's output on a sound server, an output
// whose read found nothing is idle and reads again only when its source says it has more
// (readyRead). Whatever is not there when its time comes is heard as silence: the time no output
// is open, an output that has nothing yet, one suspended. The clock starts with the first sample
// taken. Main thread.
class SCSpeaker {
public:
    static constexpr int kAheadMilliseconds = 200;

    explicit SCSpeaker(int rate) : mRate(rate) {
        QObject::connect(&mTimer, &QTimer::timeout, [this] { Tick(); });
        mTimer.start(5);
    }

    // Makes the stand-in outputs of this speaker, counting them.
    SCAudioOutput::Maker Maker() {
        return [this](const QAudioFormat&) -> std::unique_ptr<SCAudioOutput> {
            ++outputsMade;
            return std::make_unique<Output>(*this);
        };
    }

    // What was heard so far.
    const std::vector<std::int16_t>& Heard() const { return mHeard; }
    // Whether nothing is left to hear: no output holds or has samples.
    bool IsQuiet() const { return mHeld.empty() && (!mSource || mSource->bytesAvailable() == 0); }

    int outputsMade = 0;

private:
    class Output : public SCAudioOutput {
    public:
        explicit Output(SCSpeaker& speaker) : mSpeaker(speaker) {}
        ~Output() override {
            QObject::disconnect(mMore);
            if (mSpeaker.mOpen == this) {
                mSpeaker.mOpen = nullptr;
                mSpeaker.mSource = nullptr;
                mSpeaker.mHeld.clear(); // a closed card's buffer is not heard
            }
        }
        bool Start(QIODevice& source) override {
            mSpeaker.mOpen = this;
            mSpeaker.mSource = &source;
            mSpeaker.mIdle = false;
            mMore = QObject::connect(&source, &QIODevice::readyRead, [this] {
                if (mSpeaker.mOpen == this)
                    mSpeaker.mIdle = false;
            });
            return true;
        }
        void Suspend() override { mSpeaker.mSuspended = true; }
        void Resume() override { mSpeaker.mSuspended = false; }

    private:
        SCSpeaker& mSpeaker;
        QMetaObject::Connection mMore;
    };

    void Tick() {
        const long ahead = static_cast<long>(mRate) * kAheadMilliseconds / 1000;
        if (mSource && !mSuspended && !mIdle) {
            const long heard = mClock.isValid() ? Due() : 0;
            const long want = heard + ahead - static_cast<long>(mHeard.size() + mHeld.size());
            if (want > 0) {
                std::vector<std::int16_t> taken(static_cast<std::size_t>(want));
                const qint64 bytes = mSource->read(reinterpret_cast<char*>(taken.data()), want * 2);
                mHeld.insert(mHeld.end(), taken.begin(), taken.begin() + std::max<qint64>(bytes, 0) / 2);
                mIdle = bytes <= 0;
            }
        }
        if (!mClock.isValid()) {
            if (mHeld.empty())
                return;
            mClock.start();
        }
        for (long due = Due(); static_cast<long>(mHeard.size()) < due;) {
            if (mHeld.empty() || mSuspended) {
                mHeard.push_back(0);
            } else {
                mHeard.push_back(mHeld.front());
                mHeld.pop_front();
            }
        }
    }
    long Due() const { return static_cast<long>(mClock.elapsed() * mRate / 1000); }

    int mRate;
    QTimer mTimer;
    QElapsedTimer mClock;
    Output* mOpen = nullptr;
    QIODevice* mSource = nullptr;
    bool mSuspended = false;
    bool mIdle = false;
    std::deque<std::int16_t> mHeld;
    std::vector<std::int16_t> mHeard;
};
