// "이미지 설정": the mobile and homepage pictures of one car model. Stored pictures are fetched over
// HTTP from the file server into the user's cache; a new choice is uploaded through the file
// transfer on save, which writes the server path back, and both paths are then stored. An upload
// that fails keeps the slot's stored path and says so; no completion is claimed.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;

class dlgUpdateRent_Image : public QDialog {
    Q_OBJECT
public:
    explicit dlgUpdateRent_Image(QWidget* parent = nullptr);

    // The model's name and number, as the model list sets them before the load.
    QLabel* lblCarCode() const { return m_carCode; }
    // Loads the two stored paths and shows the stored pictures.
    void Sp_GetCodeImg(int nCarCode);

    // BtnPic1 (slot 0, mobile) / BtnPic2 (slot 1, homepage): 0 choose, 1 clear, 2 view.
    void BtnPic_Click(int slot, int index);
    void BtnFunc_Click(int index);

    QFrame* PlImgSource(int slot) const { return m_source[slot]; }
    QLabel* PicImage(int slot) const { return m_image[slot]; }

protected:

private:
    void choose(int slot);
    void clear(int slot);
    void view(int slot);
    void save();
    void showPicture(int slot, const QString& file);
    bool fileServerReady() const;

    QLabel* m_carCode = nullptr;
    QFrame* m_source[2] = {};
    QLabel* m_image[2] = {};
    QString m_loaded[2];
    bool m_ftpReady = false;
};
