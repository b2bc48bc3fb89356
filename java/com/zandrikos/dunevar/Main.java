package com.zandrikos.dunevar;

import java.util.ArrayDeque;

/**
 * The desktop stand-in for the phone's activity: loads the game's native library, hands the
 * device details over and keeps the queue of work that must run on the engine's GL thread.
 *
 * The native side is not thread-safe, so nothing here calls into it directly from another
 * thread: results are queued with {@link #runOnGLThread} and the embedder drains the queue once
 * a frame on its GL thread through {@link #drainGLThreadQueue}.
 */
public final class Main {
    /** System property: the native library to load; empty when the embedder registered the natives itself. */
    public static final String LIBRARY_PROPERTY = "dunevar.library";

    private static final ArrayDeque<Runnable> glThreadQueue = new ArrayDeque<>();
    private static boolean created;
    private static boolean terminateRequested;

    private Main() {}

    /** A purchase completed: credits the product of the tag. */
    public static native void nativeBuySucceed(int productTag, int diamonds);

    /** A purchase failed or was cancelled. */
    public static native void nativeBuyFailed();

    /**
     * What the activity does at start: loads the library (its load hook hands the VM to the
     * engine) and reports the device details. Runs once; later calls do nothing.
     */
    public static synchronized void onCreate() {
        if (created) {
            return;
        }
        created = true;
        String library = System.getProperty(LIBRARY_PROPERTY, "dunevar");
        if (!library.isEmpty()) {
            System.loadLibrary(library);
        }
        vostrelundAdr.reportDeviceInfo();
    }

    /**
     * The game asks to end the process (its quit button). A phone's activity would kill its
     * process here; on the desktop the process belongs to the embedding host, which ends it
     * after the frame once it has taken the request.
     */
    public static synchronized void terminateProcess() {
        System.out.println("Main.terminateProcess: the host ends the process");
        System.out.flush();
        terminateRequested = true;
    }

    /** Whether the game asked to end the process since the last call; clears the request. */
    public static synchronized boolean takeTerminateRequest() {
        boolean requested = terminateRequested;
        terminateRequested = false;
        return requested;
    }

    /** Queues work for the GL thread; safe from any thread. */
    public static void runOnGLThread(Runnable work) {
        synchronized (glThreadQueue) {
            glThreadQueue.addLast(work);
        }
    }

    /**
     * Runs the work queued so far, in order, on the calling (GL) thread. Work queued while it
     * runs waits for the next call, so one frame cannot loop forever. Returns how many ran.
     */
    public static int drainGLThreadQueue() {
        Runnable[] batch;
        synchronized (glThreadQueue) {
            batch = glThreadQueue.toArray(new Runnable[0]);
            glThreadQueue.clear();
        }
        for (Runnable work : batch) {
            work.run();
        }
        return batch.length;
    }
}
