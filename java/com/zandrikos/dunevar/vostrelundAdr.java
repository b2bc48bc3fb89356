package com.zandrikos.dunevar;

import java.net.NetworkInterface;
import java.net.SocketException;
import java.util.Collections;

/**
 * The bridge class the native core calls for purchases, reports, mail and web pages. On the
 * desktop there is no store, mail or browser app: each call prints what it was asked, and a
 * purchase is answered with the result the {@value #PURCHASE_PROPERTY} property names.
 */
public final class vostrelundAdr {
    /** System property: "succeed" (the default), "fail", or "none" for a store that never answers. */
    public static final String PURCHASE_PROPERTY = "dunevar.purchase";
    /** System property: the device id to report; a fixed desktop id when unset. */
    public static final String DEVICE_ID_PROPERTY = "dunevar.deviceId";
    /** System property: the MAC address to report; the first network card's when unset. */
    public static final String MAC_PROPERTY = "dunevar.mac";

    // What a phone reports when it may not tell its MAC address.
    static final String UNKNOWN_MAC = "02:00:00:00:00:00";

    private vostrelundAdr() {}

    /** Hands the device id and MAC address to the native side. */
    public static native void nativeSetDeviceInfo(String deviceId, String mac);

    public static void sendMail(String text) {
        log("sendMail", text);
    }

    public static void openUrl(String address) {
        log("openUrl", address);
    }

    /**
     * Starts a purchase. Exactly one result follows, on the GL thread, echoing the tag and the
     * diamonds: the native side counts on it.
     */
    public static void buyItem(int productTag, int diamonds, int serverId, String heroName) {
        log("buyItem", "tag=" + productTag + " diamonds=" + diamonds + " server=" + serverId + " hero=" + heroName);
        String answer = System.getProperty(PURCHASE_PROPERTY, "succeed");
        switch (answer) {
            case "succeed":
                Main.runOnGLThread(() -> Main.nativeBuySucceed(productTag, diamonds));
                break;
            case "fail":
                Main.runOnGLThread(Main::nativeBuyFailed);
                break;
            default:
                log("buyItem", "the store does not answer (" + PURCHASE_PROPERTY + "=" + answer + ")");
                break;
        }
    }

    public static void recordIap(String report) {
        log("recordIap", report);
    }

    public static void recordItem(String event) {
        log("recordItem", event);
    }

    static void reportDeviceInfo() {
        String deviceId = System.getProperty(DEVICE_ID_PROPERTY, "desktop-0000000000000000");
        String mac = System.getProperty(MAC_PROPERTY);
        if (mac == null) {
            mac = firstHardwareAddress();
        }
        nativeSetDeviceInfo(deviceId, mac);
    }

    private static String firstHardwareAddress() {
        try {
            for (NetworkInterface card : Collections.list(NetworkInterface.getNetworkInterfaces())) {
                byte[] address = card.isLoopback() ? null : card.getHardwareAddress();
                if (address != null && address.length == 6) {
                    StringBuilder text = new StringBuilder();
                    for (byte b : address) {
                        if (text.length() > 0) {
                            text.append(':');
                        }
                        // Two lower-case hex digits; String.format would load its whole parser for them.
                        text.append(Character.forDigit((b >> 4) & 0xf, 16)).append(Character.forDigit(b & 0xf, 16));
                    }
                    return text.toString();
                }
            }
        } catch (SocketException e) {
            log("reportDeviceInfo", "no network card: " + e.getMessage());
        }
        return UNKNOWN_MAC;
    }

    private static void log(String method, String what) {
        System.out.println("vostrelundAdr." + method + ": " + what);
        System.out.flush();
    }
}
