;; Prints each location that Emacs's compilation mode finds in a log, one a
;; line, as "FILE:LINE TYPE" (TYPE: error, warning or info), the way M-x
;; compile and next-error would take them. Run as
;;   emacs --batch -Q -l emacs_locations.el LOG
(require 'compile)
(let ((log (car command-line-args-left)))
  (with-temp-buffer
    (insert-file-contents log)
    (compilation-mode)
    (compilation--ensure-parse (point-max))
    (goto-char (point-min))
    ;; Line by line, rather than next-error, which passes over a message at
    ;; the same place as the one before.
    (while (not (eobp))
      (let ((msg (get-text-property (point) 'compilation-message)))
        (when msg
          (let ((loc (compilation--message->loc msg)))
            (princ (format "%s:%s %s\n"
                           (caar (compilation--loc->file-struct loc))
                           (compilation--loc->line loc)
                           (aref ["info" "warning" "error"] (compilation--message->type msg)))))))
      (forward-line 1))))
