/*
 * Checks that the factory in place by default makes POSIX file streams, and that a file stream
 * opened on a temporary file reports its path, its size and no error.
 */
#include "core/streams/SVStreamFactory.h"

#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/streams/SVFileStream.h"
#include "core/streams/posix/SVPosixFileStreamImp.h"
#include "core/streams/posix/SVPosixStreamFactory.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

TEST(SVStreamFactory, TheCoreOnItsOwnMakesPosixFileStreams) {
    SVTempHome home;
    const std::string path = home.Path("note.txt");
    home.WriteFile(path, "text");
    const SVFile file{SVFileSpec(path)};

    std::unique_ptr<SVStreamFactory>& factory = SVStreamFactory::GetInstance();
    // Asserted because the factory is dereferenced on the next line.
    ASSERT_NE(dynamic_cast<SVPosixStreamFactory*>(factory.get()), nullptr);
    std::unique_ptr<SVFileStreamImp> imp = factory->CreateFileStreamImp(file);
    ASSERT_NE(dynamic_cast<SVPosixFileStreamImp*>(imp.get()), nullptr);
    EXPECT_EQ(imp->GetFile().GetPath(), path);

    SVFileStream stream(file, SVFileStream::kRead);
    EXPECT_EQ(stream.GetOpenError(), 0);
    // The four bytes of "text" written above.
    EXPECT_EQ(stream.GetSize(), 4);
    EXPECT_EQ(stream.GetFile().GetPath(), path);
}
