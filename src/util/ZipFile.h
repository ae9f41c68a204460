#pragma once
// One entry of an archive being written: where its bytes come from, the name
// and comment it gets, and, once written, its CRC-32, sizes and position.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace zuq {

class ZipFile {
 public:
  ZipFile(QString caminhoOrigem, QString nome, QString comentario)
      : caminhoOrigem_(std::move(caminhoOrigem)),
        nome_(std::move(nome)),
        comentario_(std::move(comentario)) {}

  const QString& caminhoOrigem() const { return caminhoOrigem_; }
  const QString& nome() const { return nome_; }
  const QString& comentario() const { return comentario_; }

  // Filled while the archive is written.
  QDateTime modificacao;
  quint32 crc = 0;
  quint32 tamanhoCompactado = 0;
  quint32 tamanhoOriginal = 0;
  quint32 deslocamento = 0;

  // The 30-byte local header followed by the name.
  QByteArray cabecalhoLocal() const;
  // The 46-byte central directory header, the name and the comment.
  QByteArray cabecalhoCentral() const;

 private:
  quint16 flags(QByteArray& nome, QByteArray& comentario) const;
  QString caminhoOrigem_;
  QString nome_;
  QString comentario_;
};

}  // namespace zuq
