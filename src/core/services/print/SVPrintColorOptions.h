#pragma once

// The four colour options of printing as the preferences hold them: "Print Colored Text", "Print
// Colored Background", "Print Colored Revisions" and "Print Colored Text Revisions". Every run,
// row, band and page of a job asks for them; while a job holds a snapshot, they are answered from
// it, read once when the job began.
struct SVPrintColorOptions {
    bool text = false;
    bool background = false;
    bool revisions = false;
    bool textRevisions = false;

    // The options of the job the calling thread holds a snapshot for, else the preferences'.
    static SVPrintColorOptions Current();
    // The preferences' options.
    static SVPrintColorOptions Read();

    // Holds the preferences' options for the jobs of the calling thread while it lives. The first
    // of snapshots alive together reads them; the options are let go when the last goes.
    class JobSnapshot {
    public:
        JobSnapshot();
        ~JobSnapshot();
        JobSnapshot(const JobSnapshot&) = delete;
        JobSnapshot& operator=(const JobSnapshot&) = delete;
    };
};
